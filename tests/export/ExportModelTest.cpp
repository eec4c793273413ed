// The export's fast paths against the rules spelled out plainly: record by record through ReadRecord
// and GetFieldText, values through the text helpers, on a table of awkward values.
#include "FileBytes.h"
#include "MessageRecorder.h"
#include "TableBytes.h"
#include "TempDir.h"

#include "export/WriteExportFiles.h"
#include "table/RecordAccess.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/NumberText.h"
#include "util/TextPadding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

// Widths below 4, at 79 and 80 and above, and every type; no memo file, so memo columns are empty.
const std::vector<FieldSpec> Fields = {
    {"C3", 'C', 3},  {"NAME", 'C', 12}, {"N2", 'N', 2},   {"AMOUNT", 'N', 9}, {"BORN", 'D', 8}, {"OK", 'L', 1},
    {"RATE", 'F', 7}, {"NOTES", 'M', 10}, {"C79", 'C', 79}, {"N80", 'N', 80},  {"ODD", 'D', 5},
};

// The export of the open table by the rules as written, one step after the other.
std::string ModelExport(const ExportSettings& settings)
{
    const TableState& table = Table();
    const bool textList = settings.mode == 'T';
    std::string text = "\r\n\r\n List of " + table.TableFileName + " Records\r\n\r\n";
    std::string names = textList ? " Rec. " : "";
    // Field numbers, counted from 1, that the heading took. The data lines walk this same list, so
    // a column left out above is left out below as well.
    std::vector<int16_t> taken;
    int total = 0;
    for (int16_t i = 1; i <= table.FieldCount; ++i) {
        int width = std::max<int>(table.Fields[static_cast<std::size_t>(i)].FieldLength, 4);
        // The largest total that fits is 250. A field too wide is passed over without ending the
        // loop, so a narrower one after it can still be taken.
        if (total + width + 1 >= 251)
            continue;
        total += width + 1;
        taken.push_back(i);
        std::string name;
        for (char c : FieldDisplayName(i))
            if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
                name += c;
        name = name.substr(0, static_cast<std::size_t>(width));
        auto column = static_cast<int16_t>(width + 1);
        if (!textList)
            names += name + settings.delimiter;
        else if (table.Fields[static_cast<std::size_t>(i)].FieldType == 'N')
            names += PadLeft(name + " ", column);
        else
            names += PadRight(name, column);
    }
    text += names + "\r\n" + std::string(static_cast<std::size_t>(total), '-') + "\r\n";
    // Reading past the last record fails and ends the loop. Deleted records are skipped only after
    // n has counted them, so the numbers printed stay those of the table.
    for (int32_t n = 1; ReadRecord(n); ++n) {
        if (table.RecordBuffer[1] == '*')
            continue;
        std::string line = textList ? PadLeft(IntToStr(n), 5) + " " : "";
        for (int16_t i : taken) {
            const FieldDescriptor& field = table.Fields[static_cast<std::size_t>(i)];
            std::string v = TrimLeft(TrimRight(GetFieldText(i)));
            // Comes before the date step, and the order shows: with delimiter "1", 19991231
            // becomes " 9991231", no longer starts with a digit and is not converted. An empty
            // delimiter has no first character to look for.
            if (!settings.delimiter.empty())
                if (std::size_t at = v.find(settings.delimiter[0]); at != std::string::npos)
                    v[at] = ' ';
            // The positions are held to the value's size because substr throws beyond it. In the
            // five-character date field 19991 gives "1--99", and a lone 12 gives "--".
            if (field.FieldType == 'D' && settings.convertDates && !v.empty() && v[0] >= '0' && v[0] <= '9')
                v = v.substr(std::min<std::size_t>(4, v.size()), 2) + "-" + v.substr(std::min<std::size_t>(6, v.size()), 2) +
                    "-" + v.substr(std::min<std::size_t>(2, v.size()), 2);
            if (field.FieldType == 'M')
                v.clear();
            std::string s = v + settings.delimiter;
            auto column = static_cast<int16_t>(std::max<int>(field.FieldLength, 4) + 1);
            if (!textList)
                line += s;
            else if (field.FieldType == 'N')
                line += PadLeft(TrimRight(s) + " ", column);
            else
                line += PadRight(TrimLeft(s), column);
        }
        // The cut comes last, so the record number in front and the delimiters count towards the
        // 255 characters.
        text += line.substr(0, 255) + "\r\n";
    }
    return text;
}

std::string AwkwardValue(std::mt19937& random, std::size_t length)
{
    const std::vector<std::string> pieces = {"", " ", "  ", "x", "ab,cd", ",", ";;", "12", "19991231", "2024",
                                             "   7", "-1.5", std::string(length, 'z'), std::string(length, ' ')};
    std::string value;
    // Each round stops with a chance of one in three. The last piece may run past the length, and
    // the resize below cuts it.
    while (value.size() < length && random() % 3 != 0)
        value += pieces[random() % pieces.size()];
    if (random() % 2)
        value = std::string(random() % (length + 1), ' ') + value; // right-aligned, or pushed off the end
    // Only ever shortens: resizing straight to the length would fill a short value up with NUL
    // characters.
    value.resize(std::min(value.size(), length));
    return value;
}

TEST(ExportModel, FastPathsWriteWhatThePlainRulesWrite)
{
    TempDir dir;
    MessageRecorder messages;
    // The fixed seed gives the same table on each run, so a mismatch can be repeated.
    std::mt19937 random(20261220);
    TableSpec spec{0x03, false, Fields, {}};
    for (int n = 0; n < 400; ++n) {
        std::vector<std::string> values;
        for (const FieldSpec& field : Fields)
            values.push_back(AwkwardValue(random, field.length));
        spec.records.push_back(Record(Fields, n % 7 == 3 ? '*' : ' ', values));
    }
    WriteBytes(dir.File("ODD.DBF"), TableBytes(spec));

    // The blank and the "1" are the hard delimiters: one also occurs as padding, the other inside
    // numbers and dates. The text list runs without a delimiter, so nothing in its values is
    // blanked.
    const std::vector<ExportSettings> runs = {
        {'D', ",", true}, {'D', ",", false}, {'D', " ", true}, {'D', "1", true}, {'T', "", true}, {'T', "", false},
    };
    for (const ExportSettings& settings : runs) {
        SCOPED_TRACE(std::string("mode ") + settings.mode + " delimiter [" + settings.delimiter + "] dates " +
                     (settings.convertDates ? "Y" : "N"));
        ResetTableState();
        OpenTable(dir.File("ODD.DBF"));
        ASSERT_TRUE(Table().TableOpen);
        ASSERT_EQ(WriteExportFiles(settings), std::nullopt);
        std::string written = ReadFileText(dir.File(settings.mode == 'T' ? "ODD.XTF" : "ODD.XDF"));
        // Needs the table still open, and runs after the export because it reads through the same
        // shared table state.
        std::string model = ModelExport(settings);
        EXPECT_EQ(written, model);
    }
}

} // namespace
