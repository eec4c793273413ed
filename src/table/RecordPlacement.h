// Where record n lies in the table file, and how its bytes reach RecordBuffer; shared by the
// record-by-record reader and the block reader so both give the same results.
#pragma once

#include "table/TableHeader.h"

#include <cstdint>
#include <span>

// Computed in 64 bits so that no product wraps; n is 1 or more.
inline uint64_t RecordOffset(const TableHeader& header, int32_t n)
{
    return header.HeaderLength + static_cast<uint64_t>(n - 1) * header.RecordLength;
}

// The bytes of a record that RecordBuffer can hold: RecordLength, at most the buffer's size.
std::size_t RecordBytesHeld(const TableHeader& header);

// Puts the bytes read of a record into RecordBuffer, blanks where the file ended before the record
// did, and notes the transfer in IoOk and IoStatus.
void LoadRecordBuffer(std::span<const uint8_t> read);
