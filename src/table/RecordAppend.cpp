// Appends that leave the files as they were when they fail.
#include "table/RecordAppend.h"

#include "table/MemoFile.h"
#include "table/RecordAccess.h"
#include "table/TableState.h"

#include <optional>

namespace {

using RecordBytes = decltype(TableState::RecordBuffer);

// Calls visit(field, block) for each memo field of the buffer that refers to a memo, while it
// answers true.
template <typename Visit> void ForEachMemo(Visit visit)
{
    const TableState& table = Table();
    for (int16_t f = 1; f <= table.FieldCount && f <= MaxFieldCount; ++f) {
        if (table.Fields[static_cast<std::size_t>(f)].FieldType != 'M')
            continue;
        const int32_t block = MemoReferenceBlock(GetFieldText(f));
        if (block > 0 && !visit(f, block))
            return;
    }
}

bool RefersToMemos()
{
    bool refers = false;
    ForEachMemo([&refers](int16_t, int32_t) {
        refers = true;
        return false; // one is enough
    });
    return refers;
}

// Writes a copy of each memo and points the buffer's field at it; false (reported) when a memo
// could not be read or written.
bool CopyMemos()
{
    bool copied = true;
    ForEachMemo([&copied](int16_t field, int32_t block) {
        const MemoRead memo = ReadMemo(block);
        if (!Table().IoOk) {
            ReportMemoReadFailure();
            return copied = false;
        }
        // An empty memo (or a reference past the data) is copied as none: an empty copy appended
        // at the end of the file could take the very block a reference past the data names.
        const std::optional<int32_t> copy = memo.Text.empty() ? std::optional<int32_t>(0) : AppendMemo(memo.Text);
        if (!copy)
            return copied = false;
        if (!PutMemoReference(field, *copy)) {
            ReportMemoWriteFailure();
            return copied = false;
        }
        return true;
    });
    return copied;
}

} // namespace

bool AppendBlankRecord()
{
    TableState& table = Table();
    const RecordBytes before = table.RecordBuffer;
    ClearRecord();
    WriteRecord('A');
    if (table.IoOk)
        return true;
    table.RecordBuffer = before;
    return false;
}

bool AppendRecordCopy()
{
    TableState& table = Table();
    const RecordBytes before = table.RecordBuffer;
    std::optional<MemoFileEnd> memoEnd;
    if (RefersToMemos()) {
        memoEnd = MarkMemoFileEnd();
        if (!memoEnd) {
            ReportMemoReadFailure();
            table.IoOk = false;
            return false;
        }
    }
    if (CopyMemos()) {
        WriteRecord('A');
        if (table.IoOk)
            return true;
    }
    // The copies belong to no record: the memo file goes back to its old length and next-free block.
    if (memoEnd && !RestoreMemoFileEnd(*memoEnd))
        ReportMemoWriteFailure();
    table.RecordBuffer = before;
    table.IoOk = false;
    return false;
}
