// Record moves: clamping, the deleted-record warning, unreadable records, the field repair.
#include "TableFixture.h"
#include "MessageRecorder.h"

#include "browse/RecordNavigation.h"
#include "table/RecordAccess.h"

#include <gtest/gtest.h>

namespace {

// Each text starts with its flag byte, and only the third record is deleted.
std::vector<std::string> FiveRecords()
{
    return {" one", " two", "*three", " four", " five"};
}

TEST(GoToRecord, ClampsToTheTableWithoutAMessage)
{
    OpenedTable table(CharacterFields(1, 5), FiveRecords());
    MessageRecorder messages;
    const struct {
        int32_t asked;
        // Record 3 is left out because its warning would break the check for no messages. The last
        // case lands on 5, whose text is read below.
        int32_t landed;
    } cases[] = {{0, 1}, {-7, 1}, {9, 5}, {2, 2}, {5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        GoToRecord(c.asked);
        EXPECT_EQ(Table().CurrentRecord, c.landed);
    }
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(GetFieldText(1), "five ");
}

// The warning does not stop the move: number and buffer both belong to record 3 afterwards.
TEST(GoToRecord, WarnsAboutADeletedRecordAndStaysOnIt)
{
    OpenedTable table(CharacterFields(1, 5), FiveRecords());
    MessageRecorder messages;
    GoToRecord(3);
    EXPECT_EQ(Table().CurrentRecord, 3);
    EXPECT_EQ(GetFieldText(1), "three");
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Deleted Record Requested ");
    EXPECT_EQ(messages.messages[0].options, mfWarning | mfOKButton);
}

TEST(GoToRecord, EmptyTableHasNoCurrentRecordAndABlankBuffer)
{
    OpenedTable table(CharacterFields(2, 5), {});
    MessageRecorder messages;
    // A stray byte inside the first field shows whether the buffer is really blanked.
    Table().RecordBuffer[3] = 'x';
    for (int32_t n : {1, 0, 5, -1}) {
        GoToRecord(n);
        EXPECT_EQ(Table().CurrentRecord, 0);
    }
    EXPECT_EQ(Table().RecordBuffer[3], ' ');
    EXPECT_TRUE(messages.messages.empty());
}

TEST(GoToRecord, RecordMissingFromTheFileKeepsThePreviousOne)
{
    // The header promises three records, the file holds one.
    OpenedTable table(CharacterFields(1, 5), {" one"});
    // Both counts are raised so that 3 is not clamped to 1 and the read itself fails.
    Table().Header.RecordCount = 3;
    Table().WorkingRecordCount = 3;
    MessageRecorder messages;
    // Gives the failed move a record to fall back on.
    GoToRecord(1);
    GoToRecord(3);
    EXPECT_EQ(Table().CurrentRecord, 1);
    EXPECT_EQ(GetFieldText(1), "one  ");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Record Number is out of Range"});
    EXPECT_EQ(messages.messages[0].options, mfError | mfOKButton);
}

TEST(GoToRecord, BringsAnOutOfRangeCurrentFieldBackToOne)
{
    OpenedTable table(CharacterFields(3, 5), FiveRecords());
    // Zero, one past the last field, and a negative number.
    for (int16_t field : {int16_t{0}, int16_t{4}, int16_t{-2}}) {
        Table().CurrentField = field;
        GoToRecord(1);
        EXPECT_EQ(Table().CurrentField, 1);
    }
    // The last field is valid, so the move must leave it alone.
    Table().CurrentField = 3;
    GoToRecord(2);
    EXPECT_EQ(Table().CurrentField, 3);
}

} // namespace
