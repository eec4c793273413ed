// Size of an open text file, from the file layer, which reads no byte and leaves the position alone.
#include "util/TextFileSize.h"

uint64_t TextFileSize(OpenFile* file)
{
    if (!file || !file->CanRead())
        return 0;
    IoResult size = file->Size();
    return size.error != 0 ? 0 : size.count;
}
