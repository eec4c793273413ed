// The output formats of an export: a header, then each record's values in column order.
#pragma once

#include "cli/FieldValue.h"
#include "cli/OutputBuffer.h"
#include "cli/TextEncoder.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

enum class ExportFormat { Csv, JsonLines };

class RecordFormat {
public:
    virtual ~RecordFormat() = default;
    // Column names in UTF-8, one per value of every record; called once, first.
    virtual void Begin(std::span<const std::string> names) = 0;
    // The next column's value of the current record; its text is in the table's code page.
    virtual void Value(const FieldValue& value) = 0;
    virtual void EndRecord() = 0;
};

struct FormatSettings {
    ExportFormat format = ExportFormat::Csv;
    bool lfLineEnds = false; // CSV lines end in LF instead of CR LF (JSON Lines always end in LF)
};

// The format writing to `out`, decoding table text from `page`.
std::unique_ptr<RecordFormat> MakeRecordFormat(const FormatSettings& settings, const CodePage& page, OutputBuffer& out);
