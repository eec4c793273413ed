// Reading or writing a whole buffer through read(2)- or write(2)-like calls, which may move part of
// it or be interrupted.
#pragma once

#include "util/OpenFile.h"

#include <cstddef>
#include <functional>
#include <sys/types.h>

// One call, given how many bytes are done: the bytes it moved (0 at the end of a file), or -1 with
// errno set.
using TransferCall = std::function<ssize_t(std::size_t done)>;

// Calls transfer until size bytes are done, again after EINTR. A call that moves nothing, or a full
// disk (ENOSPC) once some bytes went out, ends it short without an error, which is how callers learn
// of the end of a file or a disk filling mid-way; any other failure, or ENOSPC before the first
// byte, is the error.
IoResult TransferAll(std::size_t size, const TransferCall& transfer);
