// The walk's memo reader gives exactly what ReadMemo gives, memo for memo, in any order.
#include "table/MemoFile.h"
#include "table/MemoScanner.h"
#include "table/RecordAccess.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/FaultyFileLayer.h"
#include "util/PosixFileLayer.h"

#include "EngineTest.h"
#include "FileBytes.h"

#include <algorithm>
#include <random>

namespace {

struct Outcome {
    std::string text;
    int32_t blocksSpanned;
    bool ioOk;
    bool operator==(const Outcome&) const = default;
};

Outcome Single(int32_t block)
{
    MemoRead memo = ReadMemo(block);
    return {memo.Text, memo.BlocksSpanned, Table().IoOk};
}

Outcome Walked(MemoScanner& scanner, int32_t block)
{
    MemoRead memo = scanner.Read(block);
    return {memo.Text, memo.BlocksSpanned, Table().IoOk};
}

// The memos at these blocks forwards, then backwards and shuffled, so the walk meets both streaming
// and jumps; each compared with ReadMemo.
void ExpectSameMemos(std::vector<int32_t> blocks)
{
    std::vector<int32_t> order = blocks;
    order.insert(order.end(), blocks.rbegin(), blocks.rend());
    std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
    order.insert(order.end(), blocks.begin(), blocks.end());

    MemoScanner scanner(MemoFileName());
    for (int32_t block : order) {
        SCOPED_TRACE("block " + std::to_string(block));
        Outcome expected = Single(block);
        ASSERT_EQ(Walked(scanner, block), expected);
    }
}

void ExpectSameAtEveryBlock(uint64_t fileSize)
{
    std::vector<int32_t> blocks;
    for (int32_t block = -1; block <= static_cast<int32_t>(fileSize / MemoBlockSize) + 2; ++block)
        blocks.push_back(block);
    ExpectSameMemos(blocks);
}

struct MemoFile {
    std::vector<uint8_t> bytes;
    std::vector<int32_t> starts; // the block of each memo
};

// Random memos one after another: random lengths (some long, some on block edges), 0x8D and stray
// bytes in the text, some without end marks so they run on into the next, dBIV lengths that are right,
// short, long or below 8, and here and there blocks of zeros never written (a gap), some referred to.
MemoFile RandomMemoFile(bool db4Form, int memoCount, std::mt19937& random)
{
    std::vector<uint8_t> bytes(MemoBlockSize, 0);
    std::vector<int32_t> starts;
    std::uniform_int_distribution<int> percent(0, 99);
    // Letters with a soft return and a zero byte in every hundred or so.
    std::vector<uint8_t> pool(16 << 10);
    for (uint8_t& byte : pool) {
        int kind = percent(random);
        byte = static_cast<uint8_t>(kind == 0 ? 0x8D : kind == 1 ? 0x00 : 'a' + kind % 26);
    }
    for (int i = 0; i < memoCount; ++i) {
        std::size_t length = static_cast<std::size_t>(
            percent(random) < 5 ? std::uniform_int_distribution<int>(4900, 7000)(random)
                                : std::uniform_int_distribution<int>(0, 1600)(random));
        if (percent(random) < 10)
            length = 510 - (db4Form ? 8 : 0) + static_cast<std::size_t>(percent(random) % 3) * MemoBlockSize;
        std::vector<uint8_t> memo;
        if (db4Form) {
            uint32_t stated = static_cast<uint32_t>(length + 8);
            int kind = percent(random);
            if (kind < 10)
                stated = static_cast<uint32_t>(percent(random) % 8);
            else if (kind < 20)
                stated = static_cast<uint32_t>(8 + length / 2);
            else if (kind < 30)
                stated = static_cast<uint32_t>(length + 500);
            memo = {0xFF, 0xFF, 0x08, 0x00, static_cast<uint8_t>(stated), static_cast<uint8_t>(stated >> 8),
                    static_cast<uint8_t>(stated >> 16), static_cast<uint8_t>(stated >> 24)};
        }
        // Text taken from a random place of the pool, so making 10,000 memos stays quick.
        std::size_t from = std::uniform_int_distribution<std::size_t>(0, pool.size() - length)(random);
        memo.insert(memo.end(), pool.begin() + static_cast<std::ptrdiff_t>(from),
                    pool.begin() + static_cast<std::ptrdiff_t>(from + length));
        if (percent(random) >= 8) {
            memo.push_back(MemoEndMark);
            memo.push_back(MemoEndMark);
        }
        memo.resize((memo.size() + MemoBlockSize - 1) / MemoBlockSize * MemoBlockSize, 0);
        if (percent(random) < 3) {
            starts.push_back(static_cast<int32_t>(bytes.size() / MemoBlockSize));
            bytes.resize(bytes.size() + MemoBlockSize * static_cast<std::size_t>(1 + percent(random) % 2), 0);
        }
        starts.push_back(static_cast<int32_t>(bytes.size() / MemoBlockSize));
        bytes.insert(bytes.end(), memo.begin(), memo.end());
    }
    uint32_t nextFree = static_cast<uint32_t>(bytes.size() / MemoBlockSize);
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(nextFree >> (8 * i));
    return {bytes, starts};
}

class MemoScannerTest : public EngineTest {
protected:
    void OpenLevel(uint8_t compatibility)
    {
        files.SetFile("t.dbt", MemoBytes(1));
        Open(TableBytes(compatibility == CompatDb4 ? 0x8B : 0x83, {{"NOTE", 'M', 10}}, {"          "}), "t.dbf");
        ASSERT_TRUE(Table().TableOpen);
    }
};

TEST_F(MemoScannerTest, MatchesReadMemoOnTheFixtures)
{
    for (const std::string name : {"memo_db3.dbf", "memo_db4.dbf", "damaged/memo_refs.dbf",
                                   "damaged/padded_header.dbf", "damaged/truncated_memo.dbf"}) {
        SCOPED_TRACE(name);
        PosixFileLayer disk;
        ScopedFileLayer posix(disk);
        OpenTable(FixturePath("tables/" + name));
        ASSERT_TRUE(Table().TableOpen);
        MemoScanner scanner(MemoFileName());
        for (int32_t n = 1; ReadRecord(n); ++n) {
            for (int16_t field = 1; field <= Table().FieldCount; ++field) {
                if (Table().Fields[static_cast<std::size_t>(field)].FieldType != 'M')
                    continue;
                int32_t block = MemoReferenceBlock(GetFieldText(field));
                SCOPED_TRACE("record " + std::to_string(n));
                Outcome expected = Single(block);
                EXPECT_EQ(Walked(scanner, block), expected);
            }
        }
        std::vector<uint8_t> memoFile = ReadBytes(MemoFileName());
        ExpectSameAtEveryBlock(memoFile.size());
    }
}

// 10,000 memos in each form, over many cache fills; then the same files ending inside a memo, inside
// a block and on a block boundary.
TEST_F(MemoScannerTest, MatchesReadMemoOnRandomMemos)
{
    std::mt19937 random(20261220);
    for (uint8_t level : {CompatDb3Plus, CompatDb4}) {
        SCOPED_TRACE(level == CompatDb4 ? "dBIV" : "dBIII");
        OpenLevel(level);
        MemoFile memos = RandomMemoFile(level == CompatDb4, 10000, random);
        const std::vector<uint8_t>& bytes = memos.bytes;
        ASSERT_GT(bytes.size(), 4u << 20);
        files.SetFile("t.dbt", bytes);
        ExpectSameMemos(memos.starts);

        for (std::size_t cut : {std::size_t{700}, std::size_t{1024}, std::size_t{3000}}) {
            SCOPED_TRACE("cut by " + std::to_string(cut));
            std::vector<uint8_t> shortened(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(cut));
            files.SetFile("t.dbt", shortened);
            MemoScanner scanner(MemoFileName());
            for (auto block = static_cast<int32_t>(shortened.size() / MemoBlockSize - 20);
                 block <= static_cast<int32_t>(shortened.size() / MemoBlockSize + 1); ++block) {
                SCOPED_TRACE("block " + std::to_string(block));
                Outcome expected = Single(block);
                ASSERT_EQ(Walked(scanner, block), expected);
            }
        }
    }
}

TEST_F(MemoScannerTest, FailuresReadAsReadMemoReportsThem)
{
    OpenLevel(CompatDb3Plus);
    files.SetFile("t.dbt", MemoFileBytes(false, {{1, "one"}, {2, std::string(3000, 'm')}}));
    {
        FaultyFileLayer faulty(files, FaultKind::Read, 1, FaultRepeat::FromThenOn, EIO);
        ScopedFileLayer failing(faulty);
        MemoScanner scanner(MemoFileName());
        EXPECT_EQ(Walked(scanner, 2), (Outcome{"", 0, false}));
        EXPECT_EQ(Table().IoStatus, EIO);
        EXPECT_EQ(Walked(scanner, 0), (Outcome{"", 0, true})) << "a blank reference needs no read";
    }
    MemoScanner gone("gone.dbt");
    EXPECT_EQ(gone.OpenError(), ENOENT);
    EXPECT_EQ(Walked(gone, 1), (Outcome{"", 0, false}));
    EXPECT_EQ(Table().IoStatus, ENOENT);
}

} // namespace
