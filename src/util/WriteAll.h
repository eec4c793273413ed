// Writing a whole buffer through write(2)-like calls, which may take part of it or be interrupted.
#pragma once

#include "util/OpenFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <sys/types.h>

// One write(2)-like call: the bytes it took, or -1 with errno set.
using WriteCall = std::function<ssize_t(const uint8_t* data, std::size_t size)>;

// Calls write until every byte is taken, again after EINTR. A full disk (ENOSPC) once some bytes went
// out, or a call that takes nothing, ends it as a short write without an error, which is how callers
// learn of a full disk mid-way; any other failure, or ENOSPC before the first byte, is the error.
IoResult WriteAll(std::span<const uint8_t> from, const WriteCall& write);
