// Where record n lies in the table file, computed in 64 bits so that no product wraps.
#pragma once

#include "table/TableHeader.h"

#include <cstdint>

inline uint64_t RecordOffset(const TableHeader& header, int32_t n)
{
    return header.HeaderLength + static_cast<uint64_t>(n - 1) * header.RecordLength;
}
