// The read and write loop of the POSIX file layer, apart from the descriptor so that every way out is tested.
#include "util/TransferAll.h"

#include <cerrno>

IoResult TransferAll(std::size_t size, const TransferCall& transfer)
{
    IoResult result;
    while (result.count < size) {
        const ssize_t moved = transfer(static_cast<std::size_t>(result.count));
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved < 0) {
            if (result.count == 0 || errno != ENOSPC)
                result.error = errno;
            break;
        }
        if (moved == 0)
            break;
        result.count += static_cast<uint64_t>(moved);
    }
    return result;
}
