// CSV as RFC 4180 describes it: a header row, values quoted only where they need it. Value runs for
// every field of every record, so it is inline.
#pragma once

#include "cli/FieldValue.h"
#include "cli/OutputBuffer.h"
#include "cli/TextEncoder.h"

#include <span>
#include <string>

class CsvFormat {
public:
    // Table text is decoded from `page`; lines end in lineEnd.
    CsvFormat(const CodePage& page, std::string_view lineEnd, OutputBuffer& out);

    // Column names in UTF-8, one per value of every record; written first, as the header row.
    void Begin(std::span<const std::string> names);
    // The next column's value of the current record.
    void Value(const FieldValue& value)
    {
        if (column++ > 0)
            out.Append(',');
        switch (value.kind) {
        case ValueKind::Empty:
            // A line with nothing on it would read as no record at all.
            if (columns == 1)
                out.Append("\"\"");
            break;
        case ValueKind::Number:
            out.Append(value.text);
            break;
        case ValueKind::True:
            out.Append("true");
            break;
        case ValueKind::False:
            out.Append("false");
            break;
        case ValueKind::Text:
            Field(value.text, text);
            break;
        }
    }
    void EndRecord()
    {
        out.Append(lineEnd);
        column = 0;
    }

private:
    void Field(std::string_view bytes, const TextEncoder& encoder)
    {
        uint8_t classes = encoder.Classes(bytes);
        bool quoted = (classes & TextEncoder::CsvSpecial) || (bytes.empty() && columns == 1);
        if (quoted)
            out.Append('"');
        if (classes & TextEncoder::NotPlain)
            encoder.AppendChanged(bytes, out);
        else
            out.Append(bytes);
        if (quoted)
            out.Append('"');
    }

    TextEncoder text;
    TextEncoder names = TextEncoder::ForUtf8(EscapeRule::Csv);
    std::string_view lineEnd;
    OutputBuffer& out;
    std::size_t columns = 0;
    std::size_t column = 0; // values written of the current record
};
