// The hunt's search: start point, field-crossing matches, case, the no-wrap rule, big tables.
#include "TableFixture.h"

#include "browse/HuntPattern.h"
#include "browse/RecordNavigation.h"
#include "util/BlockScan.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Fields of widths 10, 3 and 6: field 2 holds bytes 12-14, field 3 bytes 15-20.
std::vector<FieldSpec> ThreeFields()
{
    return {{"NAME", 'C', 10, 0}, {"CODE", 'C', 3, 0}, {"CITY", 'C', 6, 0}};
}

std::optional<HuntMatch> Hunt(const std::string& text, int32_t fromRecord, int16_t fromField)
{
    Table().HuntText = text;
    Table().CurrentRecord = fromRecord;
    Table().CurrentField = fromField;
    return FindHuntText();
}

TEST(FindHuntText, StartsAfterTheCurrentFieldAndNamesTheFieldOfTheFirstByte)
{
    //                          flag NAME------CODCITY---
    OpenedTable table(ThreeFields(), {" SMITH     ABXPARIS ", " JONES     XYZLYON  ", " MILLER    QQQOSLO  "});
    const struct {
        std::string text;
        int32_t record;
        int16_t field;
        std::optional<HuntMatch> expected;
    } cases[] = {
        {"smith", 1, 1, std::nullopt},          // only in field 1 of the start record: passed over
        {"jones", 1, 1, HuntMatch{2, 1}},       // the next record is searched from byte 2
        {"X", 1, 1, HuntMatch{1, 2}},           // byte 14, the last byte of field 2
        {"xpar", 1, 1, HuntMatch{1, 2}},        // runs from field 2 into field 3
        {"Paris", 1, 1, HuntMatch{1, 3}},
        {"oslo", 1, 3, HuntMatch{3, 3}},        // on the last field: the hunt starts at the next record
        {"PARIS", 1, 3, std::nullopt},          // ... so the current record is not searched again
        {"lyon", 3, 1, std::nullopt},           // no wrap round to the first records
        {"  ", 3, 1, HuntMatch{3, 3}},          // blanks are bytes like any other
        {"", 1, 1, std::nullopt},
        {"SMITH     ABXPARIS Z", 0, 3, std::nullopt}, // longer than what is searched
        {"H     ABXPARIS ", 0, 3, HuntMatch{1, 1}},   // from the flag-less start to the last byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " from record " + std::to_string(c.record));
        std::optional<HuntMatch> found = Hunt(c.text, c.record, c.field);
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(found->record, c.expected->record);
            EXPECT_EQ(found->field, c.expected->field);
        }
    }
}

TEST(FindHuntText, SearchesDeletedRecordsAndNeverTheFlag)
{
    OpenedTable table(ThreeFields(), {" A", "*FOUND", " B"});
    std::optional<HuntMatch> found = Hunt("found", 1, 3);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->record, 2);
    EXPECT_FALSE(Hunt("*", 1, 3));
}

TEST(FindHuntText, OnAnEmptyTableFindsNothing)
{
    OpenedTable table(ThreeFields(), {});
    EXPECT_FALSE(Hunt(" ", 0, 1));
}

TEST(FindHuntText, FindsTheLastRecordOfATableLargerThanOneReadBlock)
{
    std::vector<std::string> records(20000, " filler text  abc  ");
    records.back() = " filler text  NEEDLE";
    OpenedTable table(ThreeFields(), records);
    std::optional<HuntMatch> found = Hunt("needle", 1, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->record, 20000);
    EXPECT_EQ(found->field, 3);
}

TEST(HuntPattern, FindsWhatIScanFinds)
{
    std::mt19937 random(7);
    const std::string alphabet = "aAbB@`{[zZ \x80\xE1";
    auto randomText = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string block = randomText(random() % 40);
        const std::string pattern = randomText(1 + random() % 3);
        const auto* bytes = reinterpret_cast<const uint8_t*>(block.data());
        const uint16_t expected = IScan(bytes, static_cast<uint16_t>(block.size()), pattern);
        const std::size_t found = HuntPattern(pattern).Find(bytes, block.size());
        SCOPED_TRACE("pattern '" + pattern + "' in '" + block + "'");
        if (expected == ScanNotFound)
            EXPECT_EQ(found, HuntPattern::NotFound);
        else
            EXPECT_EQ(found, expected);
    }
}

} // namespace
