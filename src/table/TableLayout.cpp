// The one place that decides whether a table's header and descriptors can be trusted.
#include "table/TableLayout.h"

#include "table/TableState.h"

int32_t DeclaredFieldCount(const TableHeader& header)
{
    return static_cast<uint16_t>(header.HeaderLength - 33u) >> 5;
}

std::optional<uint8_t> CheckedCompatibility(const TableHeader& header)
{
    uint8_t level;
    switch (header.Version) {
    case VersionDb3:
    case VersionDb3Memo:
        level = CompatDb3Plus;
        break;
    case VersionDb4:
    case VersionDb4Memo:
        level = CompatDb4;
        break;
    default:
        return std::nullopt;
    }
    int32_t fieldCount = DeclaredFieldCount(header);
    if (fieldCount > MaxFieldCount || header.RecordLength == 0 || header.RecordLength > RecordBufferSize)
        return std::nullopt;
    if (header.HeaderLength == 32 * fieldCount + 34)
        level = CompatDb3;
    return level;
}

bool FieldsFillRecord(const TableHeader& header, std::span<const FieldDescriptor> fields)
{
    uint32_t length = 1;
    for (const FieldDescriptor& field : fields)
        length += field.FieldLength;
    return length == header.RecordLength;
}

bool VersionHasMemo(uint8_t version)
{
    return version == VersionDb3Memo || version == VersionDb4Memo;
}
