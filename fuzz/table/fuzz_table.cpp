// Opens arbitrary bytes as a table with a memo file beside it, reads every record, field and memo
// (each memo also through the walk's reader), then appends a memo and a record. Input: a 2-byte
// little-endian table length, the table's bytes, and the memo file's bytes after them.
#include "table/MemoFile.h"
#include "table/MemoScanner.h"
#include "table/RecordAccess.h"
#include "table/RecordScanner.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/MemoryFileLayer.h"

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The walk's memo reader must give exactly what ReadMemo gives.
void ReadMemoBothWays(MemoScanner& memos, int32_t block)
{
    MemoRead single = ReadMemo(block);
    MemoRead walked = memos.Read(block);
    if (walked.Text != single.Text || walked.BlocksSpanned != single.BlocksSpanned)
        std::abort();
}

void ReadEverything()
{
    TableState& table = Table();
    RecordScanner scanner;
    MemoScanner memos(MemoFileName());
    for (int32_t n = 1; ReadRecord(n); ++n) {
        scanner.Read(n);
        for (int16_t f = 1; f <= table.FieldCount; ++f) {
            FieldDisplayName(f);
            if (table.Fields[static_cast<std::size_t>(f)].FieldType == 'M')
                ReadMemoBothWays(memos, MemoReferenceBlock(GetFieldText(f)));
        }
    }
    ReadNextFreeBlock();
}

// Appending a memo and a record must leave the field descriptors on disk exactly as they were.
void WriteSomething(MemoryFileLayer& files)
{
    TableState& table = Table();
    std::vector<uint8_t> before = files.Bytes("fuzz.dbf");
    auto descriptorsEnd = static_cast<std::ptrdiff_t>(32 + 32 * table.FieldCount);
    std::optional<int32_t> block = AppendMemo("fuzz");
    if (block && ReadMemo(*block).Text != "fuzz")
        std::abort();
    WriteRecord('A');
    if (table.TableOpen && table.FieldCount > 0)
        PutFieldText(1, "written");
    std::vector<uint8_t> after = files.Bytes("fuzz.dbf");
    if (after.size() < static_cast<std::size_t>(descriptorsEnd) ||
        !std::equal(before.begin() + 32, before.begin() + descriptorsEnd, after.begin() + 32))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    std::size_t declared = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8;
    std::size_t tableLength = std::min(declared, size - 2);
    const uint8_t* tableStart = data + 2;
    MemoryFileLayer files(uint64_t{1} << 20); // small, so far-off appends fail fast
    files.SetFile("fuzz.dbf", std::vector<uint8_t>(tableStart, tableStart + tableLength));
    files.SetFile("fuzz.dbt", std::vector<uint8_t>(tableStart + tableLength, data + size));
    ScopedFileLayer installed(files);

    ResetTableState();
    OpenTable("fuzz.dbf");
    if (Table().TableOpen) {
        ReadEverything();
        WriteSomething(files);
    }
    ResetTableState();
    return 0;
}
