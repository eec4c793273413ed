// Record reads and writes by number, and the field texts inside RecordBuffer.
#include "table/RecordAccess.h"

#include "table/RecordPlacement.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/FileLayer.h"
#include "util/MessageBox.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

struct FieldSpan {
    std::size_t start = 0;  // first byte in RecordBuffer, from 1
    std::size_t length = 0; // bytes of the field that lie inside RecordBuffer
};

std::optional<FieldSpan> FieldBytes(int16_t f)
{
    const TableState& table = Table();
    int32_t start = FieldStart(f);
    if (table.WorkingRecordCount <= 0 || start == 0)
        return std::nullopt;
    std::size_t first = static_cast<std::size_t>(start);
    std::size_t length = table.Fields[static_cast<std::size_t>(f)].FieldLength;
    // A field that would run past the buffer is cut at its end; nothing outside it is touched.
    if (first > RecordBufferSize)
        return FieldSpan{first, 0};
    return FieldSpan{first, std::min(length, RecordBufferSize - first + 1)};
}

void ReportWriteFailure(TableState& table)
{
    MessageBox("Problem Appending Record ", mfError | mfOKButton);
    table.IoOk = false;
    table.TableOpen = false;
}

} // namespace

bool ReadRecord(int32_t n)
{
    TableState& table = Table();
    table.IoOk = false;
    table.IoStatus = 0;
    if (n < 1 || n > table.Header.RecordCount)
        return false;
    OpenResult opened = OpenFileByName(table.TableFileName, OpenMode::Read);
    if (!opened.file)
        return false;
    if (opened.file->Seek(RecordOffset(table.Header, n)) != 0)
        return false;
    std::array<uint8_t, RecordBufferSize> bytes;
    IoResult read = opened.file->Read(std::span(bytes).first(RecordBytesHeld(table.Header)));
    // A record that starts at or after the end of the data does not exist, whatever the count says.
    if (read.error != 0 || read.count == 0)
        return false;
    LoadRecordBuffer(std::span(bytes).first(read.count));
    return true;
}

void WriteRecord(char mode)
{
    TableState& table = Table();
    if (mode != 'A' && table.CurrentRecord < 1) {
        table.IoOk = false;
        return;
    }
    if (mode == 'A') {
        if (table.Header.RecordCount == std::numeric_limits<int32_t>::max()) {
            ReportWriteFailure(table);
            return;
        }
        ++table.Header.RecordCount;
        ++table.WorkingRecordCount;
        table.CurrentRecord = table.Header.RecordCount;
    }
    // A count damaged below zero leaves no place for the record but the header itself.
    if (table.CurrentRecord < 1) {
        ReportWriteFailure(table);
        return;
    }
    WriteHeader(table.TableFileName, 'U');
    // The record bytes come from RecordBuffer alone; a longer record cannot be written from it.
    if (!table.IoOk || table.Header.RecordLength > RecordBufferSize) {
        ReportWriteFailure(table);
        return;
    }
    OpenResult opened = OpenFileByName(table.TableFileName, OpenMode::ReadWrite);
    if (!opened.file) {
        table.IoStatus = static_cast<uint16_t>(opened.error);
        ReportWriteFailure(table);
        return;
    }
    std::span<const uint8_t> record(table.RecordBuffer.data(), table.Header.RecordLength);
    int seekError = opened.file->Seek(RecordOffset(table.Header, table.CurrentRecord));
    IoResult written = seekError != 0 ? IoResult{0, seekError} : opened.file->Write(record);
    int closeError = opened.file->Close();
    table.IoStatus = static_cast<uint16_t>(written.count);
    // A short write (disk full) leaves an incomplete record on disk; it is reported like an error.
    if (written.error != 0 || closeError != 0 || written.count != record.size()) {
        if (written.error != 0 || closeError != 0)
            table.IoStatus = 0;
        ReportWriteFailure(table);
        return;
    }
    table.IoOk = true;
}

int32_t ClampRecordNumber(int32_t n)
{
    int32_t count = Table().WorkingRecordCount;
    if (count <= 0)
        return 0;
    return std::clamp(n, 1, count);
}

int32_t FieldStart(int16_t f)
{
    const TableState& table = Table();
    if (f < 1 || f > table.FieldCount || f > MaxFieldCount)
        return 0;
    int32_t start = 2;
    for (int16_t i = 1; i < f; ++i)
        start += table.Fields[static_cast<std::size_t>(i)].FieldLength;
    return start;
}

std::string GetFieldText(int16_t f)
{
    std::optional<FieldSpan> field = FieldBytes(f);
    if (!field)
        return {};
    const uint8_t* first = Table().RecordBuffer.data() + field->start - 1;
    return std::string(first, first + field->length);
}

void PutFieldText(int16_t f, std::string_view text)
{
    std::optional<FieldSpan> field = FieldBytes(f);
    if (!field)
        return;
    uint8_t* first = Table().RecordBuffer.data() + field->start - 1;
    std::size_t copied = std::min(text.size(), field->length);
    std::copy_n(text.begin(), copied, first);
    std::fill(first + copied, first + field->length, ' ');
}

void ClearRecord()
{
    Table().RecordBuffer.Fill(' ');
}
