// The write loop of the POSIX file layer, apart from the descriptor so that every way out is tested.
#include "util/WriteAll.h"

#include <cerrno>

IoResult WriteAll(std::span<const uint8_t> from, const WriteCall& write)
{
    IoResult result;
    while (result.count < from.size()) {
        const ssize_t put = write(from.data() + result.count, from.size() - result.count);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0) {
            if (result.count == 0 || errno != ENOSPC)
                result.error = errno;
            break;
        }
        if (put == 0)
            break;
        result.count += static_cast<uint64_t>(put);
    }
    return result;
}
