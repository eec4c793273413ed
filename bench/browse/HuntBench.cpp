// The hunt against grep -c -i and a plain C scan on a 1,000,000-record table, and opening plus moving
// to the last record at two table sizes. Prints the ratios after the run.
#include "browse/RecordNavigation.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/MessageBox.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Times four jobs on generated table files and prints how they compare. MakeTable writes a file of
// the asked size into the temporary folder, and the search benchmarks run on the same
// million-record file, whose last record alone holds the needle. The benchmarks that open a table
// go through OpenBenchTable and then work on the shared state behind Table(). RatioReporter
// gathers the time per iteration as the runs are reported and divides them at the end, so the
// benchmark names in its Finalize must match the registered ones.
extern char** environ;

namespace {

constexpr const char* needle = "zqxwv"; // only in the last record

// Fields of 30, 25, 40, 6, 10 and 8 bytes: 120-byte records with the flag.
struct Field {
    const char* name;
    char type;
    uint8_t length;
    uint8_t decimals;
};
constexpr Field fields[] = {{"NAME", 'C', 30, 0},  {"CITY", 'C', 25, 0},   {"STREET", 'C', 40, 0},
                            {"CODE", 'C', 6, 0},   {"AMOUNT", 'N', 10, 2}, {"BORN", 'D', 8, 0}};
// One flag byte and the six fields: 1 + 30 + 25 + 40 + 6 + 10 + 8 = 120. The field table, this
// number and the format string in MakeTable must change together.
constexpr int recordLength = 120;

void PutLittleEndian(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value, int size)
{
    // Low byte first, as the header wants it: 1000000 is 0x000F4240 and goes out as 40 42 0F 00.
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

std::string MakeTable(int32_t records)
{
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("tabulo-bench-" + std::to_string(records) + ".dbf")).string();
    // A file of this name is reused as it is. The name carries only the record count, so after a
    // change to the layout or contents the old file has to be deleted before the change shows.
    if (std::filesystem::exists(path))
        return path;
    constexpr int fieldCount = static_cast<int>(std::size(fields));
    // 32 bytes of header, 32 for each of six fields and one terminator make 225. The zero fill
    // also pads the field names, which are copied without their ending null.
    std::vector<uint8_t> header(32 + 32 * fieldCount + 1, 0);
    header[0] = 0x03;
    PutLittleEndian(header, 4, static_cast<uint32_t>(records), 4);
    PutLittleEndian(header, 8, static_cast<uint32_t>(header.size()), 2);
    PutLittleEndian(header, 10, recordLength, 2);
    for (int i = 0; i < fieldCount; ++i) {
        const std::size_t at = 32 + 32 * static_cast<std::size_t>(i);
        std::memcpy(&header[at], fields[i].name, std::strlen(fields[i].name));
        header[at + 11] = static_cast<uint8_t>(fields[i].type);
        header[at + 16] = fields[i].length;
        header[at + 17] = fields[i].decimals;
    }
    header.back() = 0x0D;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    const char* names[] = {"Smith", "Jones", "Miller", "Martin", "Bernard", "Dubois", "Thomas", "Robert"};
    const char* cities[] = {"Paris", "Lyon", "Oslo", "Berlin", "Madrid", "Rome", "Vienna", "Prague"};
    // One byte more than a record, for the null that snprintf appends; the write below leaves it
    // out.
    char record[recordLength + 1];
    for (int32_t n = 1; n <= records; ++n) {
        // The leading blank marks the record as not deleted. The widths pad but never cut, so each
        // value must fit its field: the longest street, "1000000 Main Street", has 19 of 40
        // characters, and the largest amount, 142857.14, has 9 of 10.
        std::snprintf(record, sizeof record, " %-30s%-25s%-40s%-6s%10.2f%s", names[n % 8], cities[n % 7],
                      (std::to_string(n) + " Main Street").c_str(), ("AB" + std::to_string(n % 10000)).c_str(),
                      n / 7.0, "19920315");
        // CITY starts at offset 31, after the flag and NAME, so offset 40 is its tenth character,
        // in the blanks behind even the longest city name. The needle is upper case here and lower
        // case in the constant, so only a search that ignores case finds it.
        if (n == records)
            std::memcpy(record + 40, "ZQXWV", 5);
        out.write(record, recordLength);
    }
    return path;
}

void OpenBenchTable(const std::string& path)
{
    // The reset comes first so that each opening starts from the same state. OpenTable's outcome
    // is read from TableOpen, and the run aborts rather than time work on no table.
    ResetTableState();
    OpenTable(path);
    if (!Table().TableOpen)
        std::abort();
}

void BM_HuntToTheLastRecord(benchmark::State& state)
{
    const std::string path = MakeTable(1000000);
    OpenBenchTable(path);
    for (auto _ : state) {
        // Position and text are set again in every pass, so each iteration searches from record 1
        // whatever the last hunt left in the shared state.
        Table().CurrentRecord = 1;
        Table().CurrentField = 1;
        Table().HuntText = needle;
        std::optional<HuntMatch> match = FindHuntText();
        // A hunt that stopped early would look fast, so the match must be the last record.
        if (!match || match->record != 1000000)
            state.SkipWithError("the hunt missed the last record");
        benchmark::DoNotOptimize(match);
    }
}

void BM_GrepCountIgnoreCase(benchmark::State& state)
{
    const std::string path = MakeTable(1000000);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 of the child goes to /dev/null, which keeps grep's count out of the
        // benchmark report.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // The argument array needs writable char pointers, so the words are held in local strings
        // that outlive the spawn call. The time measured includes starting the process.
        std::string grep = "grep", count = "-c", ignoreCase = "-i", text = needle, file = path;
        char* argv[] = {grep.data(), count.data(), ignoreCase.data(), text.data(), file.data(), nullptr};
        pid_t child = 0;
        if (posix_spawnp(&child, "grep", &actions, nullptr, argv, environ) != 0)
            state.SkipWithError("grep did not start");
        int status = 0;
        // Waiting makes the iteration last until grep has finished, and it also reaps the child.
        waitpid(child, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}

// A straightforward scan in C: large reads, each block folded to upper case and searched.
void BM_PlainCScan(benchmark::State& state)
{
    const std::string path = MakeTable(1000000);
    std::vector<char> block(1 << 20);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        std::size_t found = 0;
        std::size_t got = 0;
        while ((got = std::fread(block.data(), 1, block.size(), file)) > 0) {
            for (std::size_t i = 0; i < got; ++i)
                if (block[i] >= 'a' && block[i] <= 'z')
                    block[i] = static_cast<char>(block[i] - 32);
            // memmem goes by length, so the zero bytes of the header don't stop it. The needle
            // begins at byte 225 + 999999 * 120 + 40 = 120000145, which is 462481 bytes into its 1
            // MiB block and so not split between two reads. Check this again when the block size
            // or layout changes.
            found += memmem(block.data(), got, "ZQXWV", 5) != nullptr;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(found);
    }
}

void BM_OpenAndGoToLastRecord(benchmark::State& state)
{
    const std::string path = MakeTable(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        OpenBenchTable(path);
        GoToRecord(Table().WorkingRecordCount);
        benchmark::DoNotOptimize(Table().CurrentRecord);
    }
}

BENCHMARK(BM_HuntToTheLastRecord)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_GrepCountIgnoreCase)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PlainCScan)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_OpenAndGoToLastRecord)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// Keeps each benchmark's time per iteration, to print the ratios the hunt is judged by.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            // MinTime adds a "/min_time" suffix to the name, which is cut off here so that the
            // lookups in Finalize work. Without the suffix find gives npos and the whole name
            // stays, as in "BM_OpenAndGoToLastRecord/1000".
            name = name.substr(0, name.find("/min_time"));
            seconds[name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A benchmark left out by a filter has no entry, and operator[] then supplies 0, so its
        // ratios print as 0, inf or nan.
        auto ratio = [&](const char* a, const char* b) { return seconds[a] / seconds[b]; };
        std::printf("\nhunt / grep -c -i            %.3f (at most 0.5)\n",
                    ratio("BM_HuntToTheLastRecord", "BM_GrepCountIgnoreCase"));
        std::printf("plain C scan / grep -c -i    %.3f\n", ratio("BM_PlainCScan", "BM_GrepCountIgnoreCase"));
        std::printf("hunt / plain C scan          %.3f\n", ratio("BM_HuntToTheLastRecord", "BM_PlainCScan"));
        std::printf("open+last 1M / 1K records    %.3f (about 1: independent of size)\n",
                    ratio("BM_OpenAndGoToLastRecord/1000000", "BM_OpenAndGoToLastRecord/1000"));
    }

private:
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv)
{
    // Set before any benchmark opens a table, so that messages go to stderr and are answered with
    // cmOK at once. The text is a string_view, hence the explicit length in the format.
    SetMessageFunction([](std::string_view text, uint16_t, const std::optional<MessageBounds>&) {
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
        return cmOK;
    });
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
