// The block-wise reader gives exactly what ReadRecord gives, record by record.
#include "table/RecordAccess.h"
#include "table/RecordScanner.h"
#include "table/TableFile.h"
#include "table/TableState.h"

#include "EngineTest.h"

namespace {

using RecordScannerTest = EngineTest;

// What a caller can observe after a read. The defaulted comparison checks result, record bytes and
// status together.
struct Outcome {
    bool read;
    std::string record;
    uint16_t status;
    bool operator==(const Outcome&) const = default;
};

// The read is an argument of the call, so it has finished before the buffer and the status are
// looked at here.
Outcome Capture(bool read)
{
    return {read, RecordText(), Table().IoStatus};
}

TEST_F(RecordScannerTest, MatchesReadRecordOnEveryNumber)
{
    // 3000 records of 700 bytes span two 1 MiB blocks; the header claims 40 more than exist and
    // the last one is cut short.
    std::vector<std::string> records;
    // Each text has 699 characters, 255 + 255 + 189, and the builder adds the flag in front to
    // make 700.
    for (int i = 0; i < 3000; ++i)
        records.push_back(std::string(699, static_cast<char>('a' + i % 26)));
    std::vector<uint8_t> bytes = TableBytes(0x03, {{"A", 'C', 255}, {"B", 'C', 255}, {"C", 'C', 189}}, records);
    bytes.resize(bytes.size() - 100);
    uint32_t claimed = 3040;
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(claimed >> (8 * i));
    Open(bytes);
    ASSERT_TRUE(Table().TableOpen);

    std::vector<int32_t> order;
    for (int32_t n = -1; n <= 3042; ++n)
        order.push_back(n);
    // After the run in rising order these jump back and forth, so the scanner cannot rely on the
    // next record lying in the block it already holds.
    for (int32_t n : {2999, 5, 1500, 3000, 1, 3041, 2})
        order.push_back(n);
    RecordScanner scanner;
    for (int32_t n : order) {
        SCOPED_TRACE(n);
        // Filling the buffer before both reads keeps one reader's result from passing as the
        // other's, and shows whether a refused read left the buffer alone.
        Table().RecordBuffer.Fill('#');
        Outcome expected = Capture(ReadRecord(n));
        Table().RecordBuffer.Fill('#');
        Outcome scanned = Capture(scanner.Read(n));
        ASSERT_EQ(scanned, expected);
    }
}

TEST_F(RecordScannerTest, AMissingFileReadsNothing)
{
    Table().TableFileName = "gone.dbf";
    // The header claims three records, so record 1 is in range and the refusal has to come from
    // the missing file.
    Table().Header.RecordCount = 3;
    RecordScanner scanner;
    EXPECT_FALSE(scanner.Read(1));
    EXPECT_FALSE(Table().IoOk);
}

} // namespace
