// How a memo line opens the memo dialog. The dialog sits beside this library, so the program installs
// it at start-up (app/SubsystemHooks.h: InstallSubsystemHooks).
#pragma once

#include <cstdint>
#include <functional>

// Shows the memo of the current record's field fieldNo that starts at block, and answers the
// field's new memo block.
using MemoDialogFunction = std::function<int32_t(int32_t block, int16_t fieldNo)>;

// Installs the function memo lines call and gives back the one it replaces.
MemoDialogFunction SetMemoDialogFunction(MemoDialogFunction function);

// Runs the installed memo dialog; with none installed the block stays as it is.
int32_t RunMemoDialog(int32_t block, int16_t fieldNo);
