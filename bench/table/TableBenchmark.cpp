// Opening a 1,000,000-record table and reading all of it: record by record through ReadRecord,
// through the block-wise RecordScanner, and as plain 1 MiB block reads of the same file (the limit).
// The table is made once per run in a temporary folder and removed at the end.
#include "table/RecordAccess.h"
#include "table/RecordScanner.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/FileLayer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Times opening and full reads of one large table. Table1M creates the file on first use and every
// benchmark shares it. OpenBigTable resets the shared table state, opens the file and checks it
// before the record readers start. Both record loops count up from 1 until a read fails and then
// check that they stopped just past the last record, so a short read can't pass for a fast one.
constexpr int32_t RecordCount = 1000000;
constexpr std::size_t BlockSize = std::size_t{1} << 20;

// A 1,000,000-record table of 120-byte records (C 50, N 10, D 8, C 51), removed when the run ends.
class BigTable {
public:
    BigTable()
    {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the
        // folder is taken from that string afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "tabulo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
        path = (folder / "big.dbf").string();
        Write();
    }
    ~BigTable()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // A copy would remove the folder a second time, while the first object may still be in use.
    BigTable(const BigTable&) = delete;
    BigTable& operator=(const BigTable&) = delete;

    std::string path;

private:
    void Write() const
    {
        const std::vector<std::pair<std::string, std::pair<char, uint8_t>>> fields = {
            {"NAME", {'C', 50}}, {"AMOUNT", {'N', 10}}, {"DATE", {'D', 8}}, {"NOTE", {'C', 51}}};
        std::vector<uint8_t> header(32, 0);
        // 32 bytes, four descriptors of 32 and the terminator: 161.
        uint16_t headerLength = 32 + 32 * 4 + 1;
        header[0] = 0x03;
        // 1000000 is 0x0F4240, stored as 40 42 0F. The fourth count byte stays 0, which is enough
        // up to 16777215 records.
        header[4] = static_cast<uint8_t>(RecordCount);
        header[5] = static_cast<uint8_t>(RecordCount >> 8);
        header[6] = static_cast<uint8_t>(RecordCount >> 16);
        header[8] = static_cast<uint8_t>(headerLength);
        header[9] = static_cast<uint8_t>(headerLength >> 8);
        // The flag and fields of 50, 10, 8 and 51 bytes. It fits one byte, so the high byte stays
        // 0.
        header[10] = 120;
        for (const auto& [name, typeAndLength] : fields) {
            std::vector<uint8_t> descriptor(32, 0);
            std::copy(name.begin(), name.end(), descriptor.begin());
            descriptor[11] = static_cast<uint8_t>(typeAndLength.first);
            descriptor[16] = typeAndLength.second;
            header.insert(header.end(), descriptor.begin(), descriptor.end());
        }
        header.push_back(0x0D);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
        std::string record(120, ' ');
        for (int32_t n = 1; n <= RecordCount; ++n) {
            std::string number = std::to_string(n);
            // NAME begins at offset 1 and AMOUNT at 1 + 50 = 51. The record is reused without
            // clearing: the numbers never get shorter, so each one covers the digits before it.
            // DATE and NOTE stay blank.
            std::copy(number.begin(), number.end(), record.begin() + 1);
            std::copy(number.begin(), number.end(), record.begin() + 51);
            out.write(record.data(), static_cast<std::streamsize>(record.size()));
        }
    }

    std::filesystem::path folder;
};

const BigTable& Table1M()
{
    // A function-local static, so the file is written at the first call and its folder removed
    // when the program exits normally.
    static BigTable table;
    return table;
}

void OpenBigTable()
{
    ResetTableState();
    OpenTable(Table1M().path);
    // The record count is checked too, so a table cut short by a failed write is not measured.
    if (!Table().TableOpen || Table().WorkingRecordCount != RecordCount)
        std::abort();
}

void BM_OpenTable(benchmark::State& state)
{
    for (auto _ : state)
        OpenBigTable();
}
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMicrosecond);

void BM_ReadAllRecords_ReadRecord(benchmark::State& state)
{
    OpenBigTable();
    for (auto _ : state) {
        int32_t n = 1;
        while (ReadRecord(n))
            ++n;
        // n is one past the last record that could be read, so a complete pass ends at 1000001.
        if (n != RecordCount + 1)
            std::abort();
    }
    // Counts the 120,000,000 bytes of records in each pass and leaves out the 161 of the header,
    // here and in the two benchmarks below, so their rates compare directly.
    state.SetBytesProcessed(state.iterations() * int64_t{RecordCount} * 120);
}
BENCHMARK(BM_ReadAllRecords_ReadRecord)->Unit(benchmark::kMillisecond);

void BM_ReadAllRecords_RecordScanner(benchmark::State& state)
{
    OpenBigTable();
    for (auto _ : state) {
        // A new scanner for each pass, so that none starts with anything left from the pass
        // before.
        RecordScanner scanner;
        int32_t n = 1;
        while (scanner.Read(n))
            ++n;
        if (n != RecordCount + 1)
            std::abort();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{RecordCount} * 120);
}
BENCHMARK(BM_ReadAllRecords_RecordScanner)->Unit(benchmark::kMillisecond);

void BM_ReadFileIn1MiBBlocks(benchmark::State& state)
{
    const std::string& path = Table1M().path;
    std::vector<uint8_t> block(BlockSize);
    for (auto _ : state) {
        // Opened again in each pass, so that reading begins at the start of the file. The cost of
        // opening is part of the time.
        OpenResult opened = OpenFileByName(path, OpenMode::Read);
        uint64_t total = 0;
        for (;;) {
            IoResult read = opened.file->Read(block);
            total += read.count;
            // A short block marks the end. The file has 120,000,161 bytes, so 114 full blocks are
            // followed by one of 462,497. A file that filled its last block exactly would take one
            // more read, with a count of 0.
            if (read.count < block.size())
                break;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * int64_t{RecordCount} * 120);
}
BENCHMARK(BM_ReadFileIn1MiBBlocks)->Unit(benchmark::kMillisecond);

} // namespace
