// Opening a table (header, descriptors, memo file check) and rewriting its header.
#include "table/TableFile.h"

#include "table/MemoFile.h"
#include "table/TableLayout.h"
#include "table/TableState.h"
#include "util/Calendar.h"
#include "util/FileLayer.h"
#include "util/FileNameText.h"
#include "util/MessageBox.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Reads exactly into.size() bytes; false on an error or an early end of the file.
bool ReadExactly(OpenFile& file, std::span<uint8_t> into)
{
    IoResult read = file.Read(into);
    return read.error == 0 && read.count == into.size();
}

bool MemoFileOpens()
{
    return OpenFileByName(MemoFileName(), OpenMode::Read).file != nullptr;
}

// The descriptors that follow the header; nullopt when the file ends or fails before their end.
std::optional<std::vector<FieldDescriptor>> ReadDescriptors(OpenFile& file, int32_t count)
{
    std::vector<FieldDescriptor> fields;
    std::array<uint8_t, FieldDescriptorSize> bytes{};
    for (int32_t i = 0; i < count; ++i) {
        if (!ReadExactly(file, bytes))
            return std::nullopt;
        fields.push_back(FieldDescriptor::Decode(bytes));
    }
    return fields;
}

OpenOutcome LoadTable(TableState& table, OpenMode mode)
{
    OpenResult opened = OpenFileByName(table.TableFileName, mode);
    table.IoStatus = static_cast<uint16_t>(opened.error);
    if (!opened.file)
        return OpenOutcome::Refused;

    std::array<uint8_t, TableHeaderSize> headerBytes{};
    if (!ReadExactly(*opened.file, headerBytes))
        return OpenOutcome::Refused;
    TableHeader header = TableHeader::Decode(headerBytes);
    std::optional<uint8_t> compatibility = CheckedCompatibility(header);
    if (!compatibility)
        return OpenOutcome::Refused;
    if (VersionHasMemo(header.Version) && !MemoFileOpens())
        return OpenOutcome::MemoMissing;

    int32_t fieldCount = DeclaredFieldCount(header);
    std::optional<std::vector<FieldDescriptor>> fields = ReadDescriptors(*opened.file, fieldCount);
    if (!fields || !FieldsFillRecord(header, *fields))
        return OpenOutcome::Refused;

    table.Header = header;
    table.Compatibility = *compatibility;
    table.FieldCount = static_cast<int16_t>(fieldCount);
    for (int32_t i = 0; i < fieldCount; ++i)
        table.Fields[static_cast<std::size_t>(i + 1)] = (*fields)[static_cast<std::size_t>(i)];
    return OpenOutcome::Opened;
}

// Header, descriptors and terminator as they go to the file.
std::vector<uint8_t> EncodedHeader(const TableState& table)
{
    std::vector<uint8_t> bytes;
    auto append = [&bytes](const auto& part) { bytes.insert(bytes.end(), part.begin(), part.end()); };
    append(table.Header.Encode());
    int16_t count = std::clamp<int16_t>(table.FieldCount, 0, MaxFieldCount);
    for (int16_t i = 1; i <= count; ++i)
        append(table.Fields[static_cast<std::size_t>(i)].Encode());
    bytes.push_back(0x0D);
    if (table.Compatibility == CompatDb3)
        bytes.push_back(0x00);
    return bytes;
}

} // namespace

OpenOutcome OpenTable(const std::string& name, OpenMode mode)
{
    TableState& table = Table();
    table.TableOpen = false;
    table.WorkingRecordCount = 0;
    table.Header.RecordCount = 0;
    table.TableFileName = name;

    OpenOutcome outcome = LoadTable(table, mode);
    table.IoOk = outcome == OpenOutcome::Opened;
    switch (outcome) {
    case OpenOutcome::Opened:
        table.TableOpen = true;
        table.WorkingRecordCount = table.Header.RecordCount;
        break;
    case OpenOutcome::MemoMissing:
        MessageBox("Associated Memo Field " + ShownFileName(MemoFileName()) + " not Found", mfError | mfOKButton);
        break;
    case OpenOutcome::Refused:
        MessageBox("Error reading .DBF file ", mfError | mfOKButton);
        break;
    }
    return outcome;
}

void PrepareHeader()
{
    TableState& table = Table();
    TableHeader& header = table.Header;
    CalendarDate today = Today();
    header.UpdateYear = static_cast<uint8_t>(today.year - 1900);
    header.UpdateMonth = static_cast<uint8_t>(today.month);
    header.UpdateDay = static_cast<uint8_t>(today.day);
    header.RecordCount = std::max(header.RecordCount, table.WorkingRecordCount);
    int16_t count = std::clamp<int16_t>(table.FieldCount, 0, MaxFieldCount);
    header.HeaderLength = static_cast<uint16_t>(32 * count + (table.Compatibility == CompatDb3 ? 34 : 33));
    uint32_t recordLength = 1;
    for (int16_t i = 1; i <= count; ++i)
        recordLength += table.Fields[static_cast<std::size_t>(i)].FieldLength;
    header.RecordLength = static_cast<uint16_t>(recordLength);
    header.Reserved.fill(0);
}

void WriteHeader(const std::string& name, char mode)
{
    TableState& table = Table();
    OpenResult opened = OpenFileByName(name, mode == 'N' ? OpenMode::Create : OpenMode::ReadWrite);
    table.IoStatus = static_cast<uint16_t>(opened.error);
    table.IoOk = opened.file != nullptr;
    if (!opened.file)
        return;

    PrepareHeader();
    std::vector<uint8_t> bytes = EncodedHeader(table);
    IoResult written = opened.file->Write(bytes);
    int closeError = opened.file->Close();
    // A short write is a failure too: the header on disk no longer matches the state in memory.
    table.IoOk = written.error == 0 && written.count == bytes.size() && closeError == 0;
    table.IoStatus = static_cast<uint16_t>(written.error != 0 ? written.error
                                           : closeError != 0  ? closeError
                                                              : static_cast<int>(written.count));
}

std::string FieldDisplayName(int16_t field)
{
    if (field < 1 || field > MaxFieldCount)
        return {};
    const FieldDescriptor& descriptor = Table().Fields[static_cast<std::size_t>(field)];
    std::string name;
    for (std::size_t i = 0; i < 10; ++i) {
        if (descriptor.Name[i] != ' ')
            name += static_cast<char>(descriptor.Name[i]);
    }
    return name;
}
