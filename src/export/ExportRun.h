// One export run over the open table: the values the run carries from record to record, and the
// heading, data lines and memo listings it writes. It knows nothing of the screen.
#pragma once

#include "export/ExportColumn.h"
#include "export/ExportFailure.h"
#include "export/ExportLine.h"
#include "export/ExportSettings.h"
#include "export/ExportValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class ListFile;
class MemoScanner;

class ExportRun {
public:
    // memoList and memos are null when the table has no memo file: memo values are then written empty.
    ExportRun(const ExportSettings& settings, ListFile& exportFile, ListFile* memoList, MemoScanner* memos);

    // The head of the memo list file.
    void WriteMemoListHead();
    // The head of the export file: title, field names of the columns that fit, dash line. It also
    // fixes the fields every data line takes: those whose columns fit, so names and values agree.
    void WriteListHeading();
    // The data line of record `record`, which RecordBuffer holds, and the listings of its memos.
    void WriteRecordLine(int32_t record);

    // Set when a memo could not be read; the run must stop then.
    const std::optional<ExportFailure>& MemoFailure() const { return memoFailure; }

private:
    bool TextList() const { return settings.mode == 'T'; }
    void AppendRecordNumber(int32_t record);
    const char* FindDelimiter(const char* from) const;
    bool MayHoldDelimiter(std::string_view stored);
    // The column's common case; false (nothing added) when it needs the full rules of AppendValue.
    bool AppendByShortcut(const ExportColumn& column);
    void AppendValue(const ExportColumn& column);
    // Adds the value's column to the line: the value and the delimiter in mode D, the aligned column in T.
    void AppendColumn(const ExportColumn& column, std::string_view value);
    void WriteMemoListing(int32_t block);

    const ExportSettings& settings;
    ListFile& exportFile;
    ListFile* memoList;
    MemoScanner* memos;
    std::vector<ExportColumn> columns; // the fields of the heading, in field order
    // RecordBuffer's bytes; null while the table has no records, when every field text is empty.
    const char* recordBytes = nullptr;
    std::size_t scanLength = 0;          // bytes of RecordBuffer the columns cover
    const char* nextDelimiter = nullptr; // the first delimiter in the record not before the current column
    int32_t memoCounter = 0;             // memos listed so far in this run
    ExportLine line;
    // Room for a value a rule changed, and for a record number's digits; members rather than locals so
    // the per-field calls carry no arrays on the stack.
    ExportValue scratch;
    std::array<char, 12> digits;
    std::optional<ExportFailure> memoFailure;
};
