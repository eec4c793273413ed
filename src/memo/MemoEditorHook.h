// How the memo dialog gets its editor. The text editor sits beside this library, so the program
// installs the function that makes one at start-up (app/SubsystemHooks.h: InstallSubsystemHooks).
#pragma once

#include "tui/TRect.h"
#include "tui/TView.h"

#include <cstdint>
#include <functional>
#include <memory>

class TScrollBar;

// An editor view over bounds, scrolled by vScrollBar, holding at most capacity bytes; its data
// record is a MemoData (memo/MemoData.h).
using MemoEditorFactory =
    std::function<std::unique_ptr<TView>(const TRect& bounds, TScrollBar* vScrollBar, uint16_t capacity)>;

// Installs the factory and gives back the one it replaces.
MemoEditorFactory SetMemoEditorFactory(MemoEditorFactory factory);

// The installed factory's editor; null while none is installed.
std::unique_ptr<TView> MakeMemoEditor(const TRect& bounds, TScrollBar* vScrollBar, uint16_t capacity);
