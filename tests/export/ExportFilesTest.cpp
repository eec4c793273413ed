// The bytes of the export files, the memo list and what a run leaves in the table state.
#include "FileBytes.h"
#include "MemoBytes.h"
#include "MessageRecorder.h"
#include "TableBytes.h"
#include "TempDir.h"

#include "export/WriteExportFiles.h"
#include "table/RecordAccess.h"
#include "table/TableFile.h"
#include "table/TableState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Lines joined with CR LF, each one ended by it.
std::string CrLfLines(const std::vector<std::string>& lines)
{
    // An empty entry gives a bare CR LF, which is how the tests spell a file's blank lines: {"",
    // "a"} becomes CR LF, a, CR LF.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Left-justified and right-justified in width blanks (the expected columns, spelled out).
std::string Left(const std::string& text, std::size_t width)
{
    // The text must not be longer than the width: the unsigned subtraction would wrap round and
    // the string constructor throw. Right has the same limit.
    return text + std::string(width - text.size(), ' ');
}
std::string Right(const std::string& text, std::size_t width)
{
    return std::string(width - text.size(), ' ') + text;
}

// The number counts the memos listed so far in the run, not their blocks: in the sales table block
// 3 is listed as number 2, because block 2 belongs to a deleted record.
std::string MemoHeading(int number)
{
    return "      ************** Memo Number " + std::to_string(number) + " ***************";
}

// A column takes the field's length, at least 4, plus one: 11 + 5 + 9 + 5 + 7 + 11 + 201 = 249,
// the length of the dashed line expected below.
const std::vector<FieldSpec> AllTypes = {
    {"NAME", 'C', 10}, {"AGE", 'N', 3}, {"BORN", 'D', 8}, {"OK", 'L', 1},
    {"RATE", 'F', 6, 2}, {"NOTES", 'M', 10}, {"ADDR2", 'C', 200},
};

// Fills the 200 characters of ADDR2. The exports are expected to show the 78 a's and no b: only
// the field's first 80 characters count, and the two leading blanks among them are trimmed.
const std::string LongAddress = "  " + std::string(78, 'a') + std::string(120, 'b');

// gtest builds a new fixture for each test, so the folder is its own, but the table state is
// shared through Table() and has to be reset in SetUp. A test writes its table, opens it and then
// exports, since WriteExportFiles takes whatever table is open.
class ExportFiles : public ::testing::Test {
protected:
    void SetUp() override { ResetTableState(); }

    std::string Path(const std::string& name) const { return dir.File(name); }

    // ASSERT_TRUE leaves only this helper, not the calling test, which still goes on to its export
    // after the failure is reported.
    void Open(const std::string& name)
    {
        OpenTable(Path(name));
        ASSERT_TRUE(Table().TableOpen) << name;
    }

    // A dBIII+ table of every field type with memos (one of them in a deleted record, one running
    // to the end of the memo file) and the values the delimited export must change.
    void MakeSalesTable()
    {
        TableSpec spec{0x83, false, AllTypes, {}};
        // The first record holds a semicolon twice, to show that only the first one is blanked.
        // The last one's memo reference of 0 counts as no memo.
        spec.records = {
            Record(AllTypes, ' ', {"A;B;C", " 42", "19991231", "T", " 12.50", "         1", "Main St"}),
            Record(AllTypes, '*', {"Gone", "  1", "20000101", "T", "  1.00", "         2", "gone"}),
            Record(AllTypes, ' ', {"  Jones", "  7", "", "F", "", "", LongAddress}),
            Record(AllTypes, ' ', {"Brown", "100", "20240101", "?", "  -1.5", "         3", ""}),
            Record(AllTypes, ' ', {"Last", "  0", "20000229", "N", "", "         4", "x;y"}),
            Record(AllTypes, ' ', {"Zero", "", "", "", "", "         0", ""}),
        };
        WriteBytes(Path("SALES.DBF"), TableBytes(spec));
        WriteBytes(Path("SALES.DBT"),
                   MemoFileBytes(false,
                                 {{1, "First memo\r\nline two"}, {2, "Gone memo"}, {3, "Soft\x8D\nbreak"},
                                  {4, "Tail to the end"}},
                                 true));
    }

    std::string Name() const { return Path("SALES.DBF"); }

    TempDir dir;
    MessageRecorder messages;
};

TEST_F(ExportFiles, DelimitedExportOfEveryFieldType)
{
    MakeSalesTable();
    Open("SALES.DBF");
    ASSERT_EQ(WriteExportFiles({'D', ";", true}), std::nullopt);

    // A delimiter follows each value, the last and the empty ones too, so "Zero" is followed by
    // seven. The date 19991231 comes out as 12-31-99, month first.
    EXPECT_EQ(ReadFileText(Path("SALES.XDF")),
              CrLfLines({"", "", " List of " + Name() + " Records", "", "NAME;AGE;BORN;OK;RATE;NOTES;ADDR2;",
                         std::string(249, '-'),
                         "A B;C;42;12-31-99;T;12.50;Memo 1;Main St;",
                         "Jones;7;;F;;;" + std::string(78, 'a') + ";",
                         "Brown;100;01-01-24;?;-1.5;Memo 2;;",
                         "Last;0;02-29-00;N;;Memo 3;x y;",
                         "Zero;;;;;;;"}));
    // The deleted record's memo is not listed; 0x8D reads as CR; a memo cut off by the end of the file
    // ends its listing there.
    EXPECT_EQ(ReadFileText(Path("SALES.XMF")),
              CrLfLines({"", "", " List of " + Name() + " Memos", "", MemoHeading(1), "First memo", "line two", "",
                         MemoHeading(2), "Soft", "break", "", MemoHeading(3), "Tail to the end", ""}));
    EXPECT_FALSE(std::filesystem::exists(Path("SALES.XTF")));
    EXPECT_TRUE(messages.messages.empty());

    // The last record read stays current.
    EXPECT_EQ(Table().CurrentRecord, 6);
    // Ten characters, blanks included: the record buffer still holds the last record as stored,
    // not the trimmed text that was exported.
    EXPECT_EQ(GetFieldText(1), "Zero      ");
}

TEST_F(ExportFiles, TextListOfEveryFieldType)
{
    MakeSalesTable();
    Open("SALES.DBF");
    ASSERT_EQ(WriteExportFiles({'T', "", false}), std::nullopt);

    // Builds a line from seven values. Only the N field is right-justified, with a blank after it;
    // the F field goes left like the others. ADDR2 is padded to 80 characters, although the dashed
    // line counts 201 for it.
    auto row = [](const std::string& number, const std::vector<std::string>& v) {
        return Right(number, 5) + " " + Left(v[0], 11) + Right(v[1] + " ", 5) + Left(v[2], 9) + Left(v[3], 5) +
               Left(v[4], 7) + Left(v[5], 11) + Left(v[6], 80);
    };
    // The heading reuses the row layout: substr(6) drops the blank number column, and " Rec. "
    // takes its place. Record numbers are those of the table, so the deleted record leaves a gap
    // between 1 and 3.
    EXPECT_EQ(ReadFileText(Path("SALES.XTF")),
              CrLfLines({"", "", " List of " + Name() + " Records", "",
                         " Rec. " + row("", {"NAME", "AGE", "BORN", "OK", "RATE", "NOTES", "ADDR2"}).substr(6),
                         std::string(249, '-'),
                         row("1", {"A;B;C", "42", "19991231", "T", "12.50", "Memo 1", "Main St"}),
                         row("3", {"Jones", "7", "", "F", "", "", std::string(78, 'a')}),
                         row("4", {"Brown", "100", "20240101", "?", "-1.5", "Memo 2", ""}),
                         row("5", {"Last", "0", "20000229", "N", "", "Memo 3", "x;y"}),
                         row("6", {"Zero", "", "", "", "", "", ""})}));
    EXPECT_TRUE(std::filesystem::exists(Path("SALES.XMF")));
}

TEST_F(ExportFiles, TextListLayoutExample)
{
    // QUANTITY has length 2 but gets the least width of 4, which also cuts its name to QUAN. The
    // dashes are 11 + 5 + 9 + 5 + 5 = 35; the six characters of the record number are not counted.
    const std::vector<FieldSpec> fields = {{"NAME", 'C', 10}, {"AGE", 'N', 3}, {"BORN", 'D', 8},
                                           {"QUANTITY", 'N', 2}, {"OK", 'L', 1}};
    WriteBytes(Path("PEOPLE.DBF"),
               TableBytes({0x03, true, fields, {Record(fields, ' ', {"SMITH", " 42", "19991231", " 7", "T"})}}));
    Open("PEOPLE.DBF");
    ASSERT_EQ(WriteExportFiles({'T', "", true}), std::nullopt);

    EXPECT_EQ(ReadFileText(Path("PEOPLE.XTF")),
              CrLfLines({"", "", " List of " + Path("PEOPLE.DBF") + " Records", "",
                         " Rec. NAME        AGE BORN     QUAN OK   ", std::string(35, '-'),
                         "    1 SMITH        42 12-31-99    7 T    "}));
    EXPECT_FALSE(std::filesystem::exists(Path("PEOPLE.XMF"))); // no memo file, no memo list
}

// Columns that would reach position 251 are left out of the heading and of every data line alike;
// a later narrower field that still fits is in both.
TEST_F(ExportFiles, HeadingAndDataLinesTakeTheFieldsThatFit)
{
    // A and B bring the total to 202. C would make it 263 and is skipped, D makes it 243, E would
    // make it 254 and is skipped, and F ends at 248, the number of dashes.
    const std::vector<FieldSpec> fields = {{"A", 'C', 100}, {"B", 'C', 100}, {"C", 'C', 60},
                                           {"D", 'C', 40},  {"E", 'N', 10},  {"F", 'L', 1}};
    WriteBytes(Path("WIDE.DBF"),
               TableBytes({0x03, false, fields, {Record(fields, ' ', {"a", "b", "c", "d", "         5", "T"})}}));
    Open("WIDE.DBF");
    ASSERT_EQ(WriteExportFiles({'D', ",", true}), std::nullopt);

    EXPECT_EQ(ReadFileText(Path("WIDE.XDF")),
              CrLfLines({"", "", " List of " + Path("WIDE.DBF") + " Records", "", "A,B,D,F,",
                         std::string(248, '-'), "a,b,d,T,"}));
}

TEST_F(ExportFiles, TextListLineIsCutAt255Characters)
{
    // Five columns of 50 give 250, the largest total that still fits, so no field is left out and
    // only the record number in front pushes the line past 255.
    std::vector<FieldSpec> fields;
    std::vector<std::string> values;
    for (char name = 'A'; name <= 'E'; ++name) {
        fields.push_back({std::string(1, name), 'C', 49});
        values.push_back(std::string(49, name));
    }
    WriteBytes(Path("FULL.DBF"), TableBytes({0x03, false, fields, {Record(fields, ' ', values)}}));
    Open("FULL.DBF");
    ASSERT_EQ(WriteExportFiles({'T', "", true}), std::nullopt);

    // Takes the last line alone: 255 characters and its CR LF. What the cut removes is the blank
    // after the last value.
    std::string text = ReadFileText(Path("FULL.XTF"));
    std::string expected = "    1 ";
    for (const std::string& value : values)
        expected += value + " ";
    expected.resize(255); // 6 + 5 x 50 characters, one too many
    EXPECT_EQ(text.substr(text.size() - 257), expected + "\r\n");
}

TEST_F(ExportFiles, Db4MemosAreListedUpToTheirLength)
{
    const std::vector<FieldSpec> fields = {{"NAME", 'C', 8}, {"NOTES", 'M', 10}};
    WriteBytes(Path("NOTES.DBF"),
               TableBytes({0x8B, false, fields,
                           {Record(fields, ' ', {"one", "0000000001"}), Record(fields, ' ', {"two", "0000000002"})}}));
    WriteBytes(Path("NOTES.DBT"), MemoFileBytes(true, {{1, "Four\r\nform"}, {2, "Limited text"}}));
    // The second memo's dBIV length says 7 characters.
    std::string memo = ReadFileText(Path("NOTES.DBT"));
    // Block 2 starts at byte 1024, and its length field four bytes further on. That length
    // includes the 8 bytes of the block's header, so 15 leaves 7 characters: "Limited" out of
    // "Limited text".
    memo[2 * 512 + 4] = 7 + 8;
    WriteFileText(Path("NOTES.DBT"), memo);
    Open("NOTES.DBF");
    ASSERT_EQ(Table().Compatibility, CompatDb4);
    ASSERT_EQ(WriteExportFiles({'D', ",", true}), std::nullopt);

    EXPECT_EQ(ReadFileText(Path("NOTES.XDF")),
              CrLfLines({"", "", " List of " + Path("NOTES.DBF") + " Records", "", "NAME,NOTES,", std::string(20, '-'),
                         "one,Memo 1,", "two,Memo 2,"}));
    EXPECT_EQ(ReadFileText(Path("NOTES.XMF")),
              CrLfLines({"", "", " List of " + Path("NOTES.DBF") + " Memos", "", MemoHeading(1), "Four", "form", "",
                         MemoHeading(2), "Limited", ""}));
}

// A digit as the delimiter blanks the first such digit of the reference's text too; the memo listed is
// still the one the reference names (block 12 no longer lists block 2's text, block 1 is not dropped).
TEST_F(ExportFiles, DigitDelimiterListsTheMemoTheReferenceNames)
{
    const std::vector<FieldSpec> fields = {{"NOTES", 'M', 10}};
    WriteBytes(Path("DIGITS.DBF"),
               TableBytes({0x83, false, fields,
                           {Record(fields, ' ', {"        12"}), Record(fields, ' ', {"         1"}),
                            Record(fields, ' ', {"         2"})}}));
    WriteBytes(Path("DIGITS.DBT"), MemoFileBytes(false, {{1, "block one"}, {2, "block two"}, {12, "block twelve"}}));
    Open("DIGITS.DBF");
    // With "1" the reference 12 reads as 2 and the reference 1 as nothing; with "2" they read as 1
    // and 1, and the reference 2 as nothing. Both runs use the same open table, so the second must
    // start again from the first record and replace the first run's files.
    for (const std::string delimiter : {"1", "2"}) {
        SCOPED_TRACE("delimiter " + delimiter);
        ASSERT_EQ(WriteExportFiles({'D', delimiter, true}), std::nullopt);
        EXPECT_EQ(ReadFileText(Path("DIGITS.XMF")),
                  CrLfLines({"", "", " List of " + Path("DIGITS.DBF") + " Memos", "", MemoHeading(1), "block twelve", "",
                             MemoHeading(2), "block one", "", MemoHeading(3), "block two", ""}));
    }
}

TEST_F(ExportFiles, WithoutMemoFileMemoValuesAreEmpty)
{
    const std::vector<FieldSpec> fields = {{"NAME", 'C', 4}, {"NOTES", 'M', 10}};
    WriteBytes(Path("PLAIN.DBF"), TableBytes({0x03, false, fields, {Record(fields, ' ', {"ab", "         7"})}}));
    Open("PLAIN.DBF");
    ASSERT_EQ(WriteExportFiles({'D', "|", true}), std::nullopt);
    // The last six characters are the whole data line: the name, its delimiter, the empty memo
    // value's delimiter and CR LF. The reference 7 leaves no trace.
    EXPECT_EQ(ReadFileText(Path("PLAIN.XDF")).substr(ReadFileText(Path("PLAIN.XDF")).size() - 6), "ab||\r\n");
    EXPECT_FALSE(std::filesystem::exists(Path("PLAIN.XMF")));
}

TEST_F(ExportFiles, EmptyTableGivesTheHeadingAloneAndNoCurrentRecord)
{
    const std::vector<FieldSpec> fields = {{"NAME", 'C', 4}};
    WriteBytes(Path("EMPTY.DBF"), TableBytes({0x03, false, fields, {}}));
    Open("EMPTY.DBF");
    // Set by hand so that the check at the end depends on the export alone, not on what opening
    // the table left here.
    Table().CurrentRecord = 0;
    ASSERT_EQ(WriteExportFiles({'D', ",", true}), std::nullopt);
    EXPECT_EQ(ReadFileText(Path("EMPTY.XDF")),
              CrLfLines({"", "", " List of " + Path("EMPTY.DBF") + " Records", "", "NAME,", "-----"}));
    EXPECT_EQ(Table().CurrentRecord, 0);
}

TEST_F(ExportFiles, ReplacesAnOlderExportAndLeavesNoTemporaryFile)
{
    MakeSalesTable();
    // Far longer than the new export, and without a CR LF at its start, so old contents left in
    // place would show in the first four characters.
    WriteFileText(Path("SALES.XDF"), std::string(100000, 'x'));
    Open("SALES.DBF");
    ASSERT_EQ(WriteExportFiles({'D', ",", true}), std::nullopt);
    EXPECT_EQ(ReadFileText(Path("SALES.XDF")).substr(0, 4), "\r\n\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the exact
    // comparison, which any leftover file would fail.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SALES.DBF", "SALES.DBT", "SALES.XDF", "SALES.XMF"}));
}

// A long table is read in blocks; every live record comes out once, in order, and record numbers
// past five digits are cut to their first five.
TEST_F(ExportFiles, LongTableKeepsEveryLiveRecordInOrder)
{
    const std::vector<FieldSpec> fields = {{"N", 'N', 6}};
    TableSpec spec{0x03, false, fields, {}};
    // Leaves 124 live records among the deleted ones: the 123 multiples of 1000 and the very last
    // record.
    for (int number = 1; number <= 123456; ++number)
        spec.records.push_back(Record(fields, number % 1000 == 0 || number == 123456 ? ' ' : '*',
                                      {Right(std::to_string(number), 6)}));
    WriteBytes(Path("LONG.DBF"), TableBytes(spec));
    Open("LONG.DBF");
    ASSERT_EQ(WriteExportFiles({'T', "", true}), std::nullopt);

    std::string text = ReadFileText(Path("LONG.XTF"));
    std::string expected;
    // Only the record number is cut, not the field: record 100000 is listed as 10000 followed by
    // 100000. The field's column is 6 + 1 = 7 wide.
    for (int number = 1000; number <= 123000; number += 1000)
        expected += Right(std::to_string(number).substr(0, 5), 5) + " " + Right(std::to_string(number) + " ", 7) + "\r\n";
    expected += "12345 123456 \r\n";
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
    EXPECT_EQ(Table().CurrentRecord, 123456);
}

} // namespace
