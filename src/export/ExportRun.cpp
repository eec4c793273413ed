// Headings, columns and delimiter checks of one export run.
#include "export/ExportRun.h"

#include "export/ExportValue.h"
#include "export/ListFile.h"
#include "table/MemoScanner.h"
#include "table/RecordAccess.h"
#include "table/TableState.h"
#include "util/NumberText.h"
#include "util/TextPadding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Turns table records into the lines of an export file, either aligned text (mode T) or delimited
// values. WriteListHeading must run before the first WriteRecordLine: it chooses the columns and
// sets the record pointer and scan length that the data lines rely on. Each column then tries a
// shortcut that copies stored bytes and falls back to AppendValue for dates, memos, delimiters and
// unaligned text. A memo leaves a number in the line while its text goes to the memo list under
// that same number.
constexpr int HeadingLimit = 251; // a column reaching this position is left out

// A memo's text goes straight into the memo list as it is read.
class MemoListingSink final : public MemoTextSink {
public:
    explicit MemoListingSink(ListFile& list) : file(list) {}
    void Append(std::string_view piece) override { file.Write(piece); }

private:
    // A reference, not an owner: the list must outlive the sink, which lives only for one
    // WriteMemoListing call.
    ListFile& file;
};

bool KeptInHeading(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The field's name as the heading shows it: the letters, digits and underscores of its 10 name bytes.
std::string HeadingName(const FieldDescriptor& field)
{
    std::string name;
    // Unwanted bytes are skipped and do not end the name, so "A-B" gives "AB".
    for (std::size_t i = 0; i < 10; ++i)
        if (KeptInHeading(field.Name[i]))
            name += static_cast<char>(field.Name[i]);
    return name;
}

ExportColumn MakeColumn(int16_t field, int width, const ExportSettings& settings)
{
    const FieldDescriptor& descriptor = Table().Fields[static_cast<std::size_t>(field)];
    ExportColumn column{field, descriptor.FieldType};
    // FieldStart is 1-based; the column keeps to the bytes RecordBuffer really has.
    column.start = std::min<std::size_t>(static_cast<std::size_t>(FieldStart(field) - 1), RecordBufferSize);
    // Cannot wrap below zero, because start was capped at RecordBufferSize; a field wholly outside
    // the buffer gets length 0.
    column.length = std::min<std::size_t>(descriptor.FieldLength, RecordBufferSize - column.start);
    column.width = width;

    bool plain = column.type != 'M' && !(column.type == 'D' && settings.convertDates);
    if (settings.mode != 'T') {
        column.shortcut = plain;
    } else if (plain && column.length == descriptor.FieldLength && column.length > 0 &&
               column.length < ValueTextLimit) {
        column.shortcut = true;
        bool numeric = column.type == 'N';
        // Blanks and text together fill width + 1 positions. A 2-byte field has width 4 and
        // padding 2: as a number it gets 2 blanks before and 1 after, otherwise none before and 3
        // after, 5 characters either way.
        std::size_t padding = static_cast<std::size_t>(width) - column.length;
        column.edge = numeric ? column.length - 1 : 0;
        column.blanksBefore = numeric ? padding : 0;
        column.blanksAfter = numeric ? 1 : padding + 1;
    }
    return column;
}

} // namespace

ExportRun::ExportRun(const ExportSettings& runSettings, ListFile& exportTo, ListFile* memoListTo,
                     MemoScanner* memoSource)
    : settings(runSettings), exportFile(exportTo), memoList(memoListTo), memos(memoSource)
{
}

void ExportRun::WriteMemoListHead()
{
    memoList->EndLine();
    memoList->EndLine();
    memoList->WriteLine(" List of " + Table().TableFileName + " Memos");
    memoList->EndLine();
}

void ExportRun::WriteListHeading()
{
    const TableState& table = Table();
    exportFile.EndLine();
    exportFile.EndLine();
    exportFile.WriteLine(" List of " + table.TableFileName + " Records");
    exportFile.EndLine();

    std::string names = TextList() ? " Rec. " : "";
    int total = 0;
    columns.clear();
    for (int16_t field = 1; field <= table.FieldCount; ++field) {
        const FieldDescriptor& descriptor = table.Fields[static_cast<std::size_t>(field)];
        int width = std::max<int>(descriptor.FieldLength, 4);
        // A field that doesn't fit is passed over, but a narrower one after it may still be taken.
        // With total 200, width 50 reaches 251 and is left out, while width 49 reaches 250 and
        // stays.
        if (total + width + 1 >= HeadingLimit)
            continue;
        total += width + 1;
        columns.push_back(MakeColumn(field, width, settings));
        // The cut keeps a long name inside its column, so the headings after it stay above their
        // values.
        std::string name = HeadingName(descriptor).substr(0, static_cast<std::size_t>(width));
        auto columnWidth = static_cast<int16_t>(width + 1);
        if (!TextList())
            names += name + settings.delimiter;
        else if (descriptor.FieldType == 'N')
            names += PadLeft(name + " ", columnWidth);
        else
            names += PadRight(name, columnWidth);
    }
    exportFile.WriteLine(names);
    exportFile.WriteLine(std::string(static_cast<std::size_t>(total), '-'));
    // Null stands for a table without records; the code for data lines tests it before touching
    // any stored bytes.
    recordBytes = table.WorkingRecordCount > 0 ? reinterpret_cast<const char*>(table.RecordBuffer.data()) : nullptr;
    // Starts from the record's own length and grows to the end of the furthest column, so the
    // delimiter search covers every byte a column can read.
    scanLength = std::min<std::size_t>(table.Header.RecordLength, RecordBufferSize);
    for (const ExportColumn& column : columns)
        scanLength = std::max(scanLength, column.start + column.length);
}

const char* ExportRun::FindDelimiter(const char* from) const
{
    // The null test must come before the pointer comparison; a start at or past the scanned bytes
    // means no further delimiter.
    if (settings.delimiter.empty() || !recordBytes || from >= recordBytes + scanLength)
        return nullptr;
    auto length = static_cast<std::size_t>(recordBytes + scanLength - from);
    return static_cast<const char*>(std::memchr(from, settings.delimiter[0], length));
}

inline bool ExportRun::MayHoldDelimiter(std::string_view stored)
{
    // Searches again only when the remembered delimiter lies before this column, so a record is
    // scanned about once, not once per field. This relies on columns being visited in ascending
    // order. Asking twice about the same column gives the same answer, which AppendValue needs
    // after a refused shortcut.
    if (nextDelimiter && nextDelimiter < stored.data())
        nextDelimiter = FindDelimiter(stored.data());
    return nextDelimiter && nextDelimiter < stored.data() + stored.size();
}

inline bool ExportRun::AppendByShortcut(const ExportColumn& column)
{
    std::string_view stored(recordBytes + column.start, column.length);
    if (TextList()) {
        // A blank at the edge means the stored text is not aligned yet, for example a number
        // stored as "12  ", and must be trimmed and padded by AppendColumn.
        if (stored[column.edge] == ' ')
            return false;
        line.AppendBlanks(column.blanksBefore);
        line.Append(stored);
        line.AppendBlanks(column.blanksAfter);
        return true;
    }
    // Returns before anything is added, so AppendValue can still build the whole column.
    if (MayHoldDelimiter(stored))
        return false;
    line.Append(TrimLeftView(TrimRightView(stored)));
    if (!settings.delimiter.empty())
        line.Append(settings.delimiter[0]);
    return true;
}

void ExportRun::WriteRecordLine(int32_t record)
{
    line.Clear();
    if (TextList())
        AppendRecordNumber(record);
    // Restarted for every record, since the buffer's contents have changed; the result is null
    // when there is no record or no delimiter.
    nextDelimiter = FindDelimiter(recordBytes);
    for (const ExportColumn& column : columns) {
        if (!(column.shortcut && recordBytes && AppendByShortcut(column)))
            AppendValue(column);
    }
    // Written after all columns are done, so any memo texts of this record are already in the memo
    // list by now.
    exportFile.WriteLine(line.Text());
}

void ExportRun::AppendRecordNumber(int32_t record)
{
    // PadLeft(IntToStr(record), 5) and a blank, without making a string for every record.
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), record);
    line.AppendPadLeft({digits.data(), static_cast<std::size_t>(end - digits.data())}, 5);
    line.Append(' ');
}

void ExportRun::AppendValue(const ExportColumn& column)
{
    std::string_view stored;
    if (recordBytes)
        stored = {recordBytes + column.start, column.length};
    // Values are searched for the delimiter only where the record really holds one.
    std::string_view delimiter = MayHoldDelimiter(stored) ? std::string_view(settings.delimiter) : std::string_view();
    // The value may point into scratch, so it must be added to the line before the next call
    // reuses that room.
    std::string_view value = PrepareValue(stored, column.type, delimiter, settings.convertDates, scratch);
    if (column.type != 'M') {
        AppendColumn(column, value);
        return;
    }
    // The block comes from the stored reference: the value may have lost a digit to the delimiter.
    int32_t block = memoList ? MemoReferenceBlock(stored) : 0;
    // No memo list or no block gives an empty column, which still takes its delimiter or blanks so
    // later columns keep their place.
    if (block <= 0) {
        AppendColumn(column, {});
        return;
    }
    // Counted before both uses, so the number in the data line matches the one heading the memo's
    // text.
    ++memoCounter;
    AppendColumn(column, "Memo " + IntToStr(memoCounter));
    WriteMemoListing(block);
}

void ExportRun::AppendColumn(const ExportColumn& column, std::string_view value)
{
    if (!TextList()) {
        line.Append(value);
        if (!settings.delimiter.empty())
            line.Append(settings.delimiter[0]);
    } else if (column.type == 'N') {
        // Trailing blanks give way to exactly one before padding: "12.50" in a column of width 8
        // becomes 3 blanks, the number and 1 blank.
        ExportValue numeric(TrimRightView(value));
        numeric.Append(" ");
        line.AppendPadLeft(numeric.Text(), column.width + 1);
    } else {
        line.AppendPadRight(TrimLeftView(value), column.width + 1);
    }
}

void ExportRun::WriteMemoListing(int32_t block)
{
    memoList->WriteLine("      ************** Memo Number " + IntToStr(memoCounter) + " ***************");
    MemoListingSink listing(*memoList);
    memos->Stream(block, listing);
    // Stream's outcome is read from the table's status, so it must be checked before other table
    // access changes it. EIO fills in when no error number was left, so a failure never carries 0.
    if (!Table().IoOk) {
        int error = Table().IoStatus != 0 ? Table().IoStatus : EIO;
        memoFailure = ExportFailure{memos->FileName(), "read", error};
        return;
    }
    memoList->EndLine();
    memoList->EndLine();
}
