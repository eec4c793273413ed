// The installed memo editor factory.
#include "memo/MemoEditorHook.h"

#include <utility>

namespace {

MemoEditorFactory installedFactory; // set by the program at start-up, after every static is made

} // namespace

MemoEditorFactory SetMemoEditorFactory(MemoEditorFactory factory)
{
    return std::exchange(installedFactory, std::move(factory));
}

std::unique_ptr<TView> MakeMemoEditor(const TRect& bounds, TScrollBar* vScrollBar, uint16_t capacity)
{
    return installedFactory ? installedFactory(bounds, vScrollBar, capacity) : nullptr;
}
