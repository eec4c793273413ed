// One lock for the one open table of the run.
#include "table/OpenTableLock.h"

#include "util/FileLock.h"

namespace {

FileLock& HeldLock()
{
    static FileLock lock;
    return lock;
}

} // namespace

void LockOpenTable(const std::string& name)
{
    HeldLock().Take(name, LockKind::Shared);
}

void UnlockOpenTable()
{
    HeldLock().Release();
}
