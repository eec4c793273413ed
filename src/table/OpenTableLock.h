// The shared lock the full-screen program holds on its open table, so repair and pack refuse it.
#pragma once

#include <string>

// Holds a shared advisory lock on `name` in place of any held before; a lock that cannot be taken is
// no reason to refuse the table (the file layer may not be on disk, or the folder may not support it).
void LockOpenTable(const std::string& name);
void UnlockOpenTable();
