// Size of an open text file, from the file layer, which reads no byte and leaves the position alone.
#include "util/TextFileSize.h"

#include <limits>

uint32_t TextFileSize(OpenFile* file)
{
    if (!file || !file->CanRead())
        return 0;
    IoResult size = file->Size();
    if (size.error != 0)
        return 0;
    return size.count > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                              : static_cast<uint32_t>(size.count);
}
