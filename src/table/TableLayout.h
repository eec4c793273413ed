// Every check of a table's header and descriptors, made before anything is sized from them.
#pragma once

#include "table/FieldDescriptor.h"
#include "table/TableHeader.h"

#include <cstdint>
#include <optional>
#include <span>

// Field count as the header's length declares it: (HeaderLength - 33) / 32 in 16-bit arithmetic.
int32_t DeclaredFieldCount(const TableHeader& header);

// The compatibility level of a header the engine can work with, nullopt for one it must refuse:
// an unknown Version, more than 128 descriptors (a HeaderLength below 33 declares thousands),
// a RecordLength of 0 or above the 4000-byte record buffer.
std::optional<uint8_t> CheckedCompatibility(const TableHeader& header);

// True when the deletion flag and the fields' lengths make up exactly RecordLength.
bool FieldsFillRecord(const TableHeader& header, std::span<const FieldDescriptor> fields);

// True for the Version bytes that demand a memo file beside the table.
bool VersionHasMemo(uint8_t version);
