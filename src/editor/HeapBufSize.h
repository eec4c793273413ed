// The file editor's capacity rule: steps of 4096 bytes in the buffer heap, the text kept in place.
#pragma once

#include "editor/BufferHeap.h"
#include "editor/EditBuffer.h"

#include <cstdint>

// Capacity for a request of newSize bytes: the next multiple of 4096, or 65520 above 61440.
uint16_t HeapCapacityFor(uint16_t newSize);

// Gives the buffer the capacity for newSize inside its heap block; false (nothing changed) when the
// heap has no room.
bool SetHeapBufSize(EditBuffer& buffer, BufferHeap& heap, uint16_t newSize);
