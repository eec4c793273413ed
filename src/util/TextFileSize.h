// Size of an open text file, without moving its read position.
#pragma once

#include "util/OpenFile.h"

#include <cstdint>

// The file's size in bytes, 0 when `file` is null, not open for reading or its size cannot be had.
uint64_t TextFileSize(OpenFile* file);
