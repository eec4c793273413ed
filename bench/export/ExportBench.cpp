// The export run in-process on a generated table (100,000 records of about 120 bytes, 1 in 20
// deleted), delimited and as a text list. compare_tools.sh times the full-size run against other tools.
#include "export/WriteExportFiles.h"
#include "table/TableFile.h"
#include "table/TableState.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds one table file with repeatable contents and times WriteExportFiles on it in two formats.
// BenchTable assembles header and records in memory and writes them at its first call. Export then
// resets the shared table state, opens that file once outside the timing and runs the export in
// the loop. Delimited and TextList differ only in the settings they pass to it.
constexpr int RecordCount = 100000;

struct Field {
    const char* name;
    char type;
    uint8_t length;
};
// The lengths add up to 119, and the deletion flag makes 120. The record loop in BenchTable
// appends its values in this order and with these widths.
constexpr Field Fields[] = {{"NAME", 'C', 30}, {"CITY", 'C', 20}, {"AMOUNT", 'N', 10}, {"QTY", 'N', 6},
                            {"BORN", 'D', 8},  {"ACTIVE", 'L', 1}, {"NOTE", 'C', 40}, {"CODE", 'C', 4}};

std::string Padded(std::string text, std::size_t width, bool right)
{
    // Cutting comes first, so the subtraction below can't wrap around. With width 10 and right
    // set, "12345.67" gets two blanks in front.
    text.resize(std::min(text.size(), width));
    std::string blanks(width - text.size(), ' ');
    return right ? blanks + text : text + blanks;
}

void Put(std::string& bytes, std::size_t at, uint32_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// A table in the temporary folder, written once for all benchmarks of the run.
const std::string& BenchTable()
{
    static const std::string path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "tabulo-export-bench.dbf").string();
        std::string bytes(32, '\0');
        bytes[0] = 0x03;
        // Starts at 1 for the deletion flag in front of the fields.
        uint32_t recordLength = 1;
        for (const Field& field : Fields) {
            std::string descriptor(32, '\0');
            std::copy_n(field.name, std::strlen(field.name), descriptor.begin());
            descriptor[11] = field.type;
            descriptor[16] = static_cast<char>(field.length);
            bytes += descriptor;
            recordLength += field.length;
        }
        bytes += '\r';
        // Filled in after the terminator, because only then is the header complete: 32 + 8 * 32 +
        // 1 = 289 bytes.
        Put(bytes, 4, RecordCount, 4);
        Put(bytes, 8, static_cast<uint32_t>(bytes.size()), 2);
        Put(bytes, 10, recordLength, 2);
        const char* words[] = {"Smith", "Jones", "Garcia", "Miller", "Davis", "Lee", "Moore", "Taylor"};
        uint32_t seed = 12345;
        // A fixed seed and a linear congruential step give the same values on every run. Bits 8 to
        // 23 are used, so a result lies between 0 and 65535.
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFF; };
        for (int n = 1; n <= RecordCount; ++n) {
            // Records 7, 27, 47 and so on carry the deletion mark, 5,000 in all.
            bytes += n % 20 == 7 ? '*' : ' ';
            bytes += Padded(std::string(words[next() % 8]) + ", " + words[next() % 8], 30, false);
            bytes += Padded(words[next() % 8] + std::string("ville"), 20, false);
            bytes += Padded(std::to_string(next()) + "." + std::to_string(10 + next() % 90), 10, true);
            bytes += Padded(std::to_string(next() % 100000), 6, true);
            // Every 50th date is blank. The others add year, month and day to 19200101, up to
            // 19200101 + 990000 + 1100 + 27 = 20191228. Days stop at 28, so each date exists in
            // its month.
            bytes += n % 50 == 0 ? std::string(8, ' ') : std::to_string(19200101 + (next() % 100) * 10000 + next() % 12 * 100 + next() % 28);
            bytes += "TFYN?"[next() % 5];
            bytes += Padded(std::string(words[next() % 8]) + " " + words[next() % 8], 40, false);
            bytes += Padded(std::to_string(n % 10000), 4, true);
        }
        std::ofstream(name, std::ios::binary) << bytes;
        return name;
    }();
    return path;
}

void Export(benchmark::State& state, ExportSettings settings)
{
    ResetTableState();
    OpenTable(BenchTable());
    if (!Table().TableOpen) {
        state.SkipWithError("the bench table did not open");
        return;
    }
    for (auto _ : state) {
        // A true result counts as failure here.
        if (WriteExportFiles(settings))
            state.SkipWithError("the export failed");
    }
    // Throughput is based on the size of the table read, not of the files written, so both formats
    // are measured by the same yardstick.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(BenchTable())));
    state.SetItemsProcessed(state.iterations() * RecordCount);
}

void Delimited(benchmark::State& state)
{
    Export(state, {'D', ",", true});
}
void TextList(benchmark::State& state)
{
    Export(state, {'T', "", true});
}

BENCHMARK(Delimited)->Unit(benchmark::kMillisecond);
BENCHMARK(TextList)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
