// CSV as RFC 4180 describes it: a header row, values quoted only where they need it.
#pragma once

#include "cli/RecordFormat.h"

class CsvFormat : public RecordFormat {
public:
    CsvFormat(const TextEncoder& tableText, std::string_view lineEnd, OutputBuffer& out);

    void Begin(std::span<const std::string> names) override;
    void Value(const FieldValue& value) override;
    void EndRecord() override;

private:
    void Field(std::string_view bytes, const TextEncoder& encoder);

    TextEncoder text;
    TextEncoder names = TextEncoder::ForUtf8(EscapeRule::Csv);
    std::string_view lineEnd;
    OutputBuffer& out;
    std::size_t columns = 0;
    std::size_t column = 0; // values written of the current record
};
