// JSON Lines: one object per record, keys the column names, null for an empty value.
#pragma once

#include "cli/RecordFormat.h"

class JsonLinesFormat : public RecordFormat {
public:
    JsonLinesFormat(const TextEncoder& tableText, OutputBuffer& out);

    void Begin(std::span<const std::string> names) override;
    void Value(const FieldValue& value) override;
    void EndRecord() override;

private:
    TextEncoder text;
    OutputBuffer& out;
    std::vector<std::string> keys; // `{"NAME":` for the first column, `,"CITY":` for the others
    std::size_t column = 0;
    std::string number; // room for a number rewritten in JSON's syntax
};
