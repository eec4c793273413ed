// Exports arbitrary bytes opened as a table with a memo file beside it, in both formats and a few
// code pages, and checks that what comes out is UTF-8 (the input of fuzz_table: a 2-byte
// little-endian table length, the table's bytes, the memo file's bytes; the last byte picks the
// format, the page and whether deleted records go out too).
#include "cli/ProgressLine.h"
#include "cli/TableExport.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/CodePage.h"
#include "util/MemoryFileLayer.h"
#include "util/Utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class StringSink : public ByteSink {
public:
    int Write(std::span<const char> bytes) override
    {
        text.append(bytes.data(), bytes.size());
        return 0;
    }
    std::string text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    std::size_t declared = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8;
    std::size_t tableLength = std::min(declared, size - 2);
    const uint8_t* tableStart = data + 2;
    uint8_t choice = data[size - 1];

    MemoryFileLayer files;
    ScopedFileLayer installed(files);
    files.SetFile("fuzz.dbf", {tableStart, tableStart + tableLength});
    files.SetFile("fuzz.dbt", {tableStart + tableLength, data + size});
    ResetTableState();
    if (OpenTable("fuzz.dbf", OpenMode::Read) != OpenOutcome::Opened)
        return 0;

    static const std::array<const char*, 4> pages{"437", "1252", "866", "UTF-8"};
    TableExportSettings settings;
    settings.format.format = choice & 1 ? ExportFormat::JsonLines : ExportFormat::Csv;
    settings.format.lfLineEnds = (choice & 2) != 0;
    settings.deleted = (choice & 4) != 0;
    settings.outputName = "fuzz";
    StringSink sink;
    ProgressLine progress(false, 0);
    ExportRecords(settings, *FindCodePage(pages[(choice >> 3) % pages.size()]), sink, progress);
    const auto* bytes = reinterpret_cast<const uint8_t*>(sink.text.data());
    if (!IsValidUtf8({bytes, sink.text.size()}))
        std::abort();
    return 0;
}
