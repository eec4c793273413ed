// Size of an open text file, without moving its read position.
#pragma once

#include "util/OpenFile.h"

#include <cstdint>

// The file's size in bytes, 0 when `file` is null, not open for reading or its size cannot be had; a
// size beyond 32 bits gives 0xFFFFFFFF, so a huge file is never taken for a small one.
uint32_t TextFileSize(OpenFile* file);
