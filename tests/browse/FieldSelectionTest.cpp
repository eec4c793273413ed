// Choosing the current field by number, by window row and by group of ten, with their messages.
#include "MessageRecorder.h"
#include "TableFixture.h"

#include "browse/FieldSelection.h"

#include <gtest/gtest.h>

namespace {

// The new field is the group times ten plus the place in the group: field 13 in group 3 gives 33.
// A multiple of ten is the tenth place, so 20 in group 0 gives 10. If the result exceeds the field
// count, as 25 does with 22 fields, field and group fall back to 1 and 0. The message names the
// whole group, even though fields 21 and 22 exist.
TEST(SelectFieldBank, KeepsThePlaceInTheGroupOrReportsTheGroupOutOfRange)
{
    const struct {
        int fields;
        int16_t current;
        int16_t bank;
        int16_t expectedField;
        int16_t expectedBank;
        std::vector<std::string> messages;
    } cases[] = {
        {25, 13, 3, 1, 0, {"Fields 31 thru 40 are out of range"}},
        {45, 13, 3, 33, 3, {}},
        {30, 20, 0, 10, 0, {}},
        {30, 7, 2, 27, 2, {}},
        {22, 5, 2, 1, 0, {"Fields 21 thru 30 are out of range"}},
        {50, 10, 4, 50, 4, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fields) + " fields, field " + std::to_string(c.current) + ", group " +
                     std::to_string(c.bank));
        OpenedTable table(CharacterFields(c.fields, 1), {" x"});
        MessageRecorder messages;
        Table().CurrentField = c.current;
        Table().FieldBank = c.bank;
        SelectFieldBank();
        EXPECT_EQ(Table().CurrentField, c.expectedField);
        EXPECT_EQ(Table().FieldBank, c.expectedBank);
        // Selecting also shows the field, after a fallback too.
        EXPECT_EQ(Table().ShownField, c.expectedField);
        EXPECT_EQ(messages.Texts(), c.messages);
        for (const RecordedMessage& message : messages.messages)
            EXPECT_EQ(message.options, mfError | mfOKButton);
    }
}

TEST(ShowCurrentField, ReportsAFieldBeyondTheTable)
{
    OpenedTable table(CharacterFields(3, 5), {" x"});
    MessageRecorder messages;
    Table().CurrentField = 4;
    ShowCurrentField();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Field is out of range"});
    EXPECT_EQ(Table().CurrentField, 1);

    Table().CurrentField = 3;
    // A text left from an earlier field must be gone once another field is shown.
    Table().FieldTransferText = "left over";
    ShowCurrentField();
    // Still the one message from field 4: the last field is in range.
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(Table().CurrentField, 3);
    EXPECT_EQ(Table().FieldTransferText, "");
}

// Row offset 1 is the shown field and 2 the one after it, so with 4 fields offset 2 from field 4
// gives 1.
TEST(SelectRowField, PicksTheShownOrTheNextFieldAndWrapsAfterTheLast)
{
    OpenedTable table(CharacterFields(4, 5), {" x"});
    const struct {
        int16_t shown;
        int16_t row;
        int16_t expected;
    } cases[] = {{2, 1, 2}, {2, 2, 3}, {4, 1, 4}, {4, 2, 1}};
    for (const auto& c : cases) {
        Table().ShownField = c.shown;
        SelectRowField(c.row);
        EXPECT_EQ(Table().CurrentField, c.expected) << "shown " << c.shown << ", row offset " << c.row;
    }
}

} // namespace
