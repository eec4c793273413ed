// Size of an open text file; the read position is put back where it was.
#include "util/TextFileSize.h"

uint64_t TextFileSize(OpenFile* file)
{
    if (!file || !file->CanRead())
        return 0;
    IoResult size = file->Size();
    return size.error != 0 ? 0 : size.count;
}
