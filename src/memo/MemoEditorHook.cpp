// The installed memo editor factory.
#include "memo/MemoEditorHook.h"

#include <utility>

namespace {

MemoEditorFactory& InstalledFactory()
{
    static MemoEditorFactory installed;
    return installed;
}

} // namespace

MemoEditorFactory SetMemoEditorFactory(MemoEditorFactory factory)
{
    return std::exchange(InstalledFactory(), std::move(factory));
}

std::unique_ptr<TView> MakeMemoEditor(const TRect& bounds, TScrollBar* vScrollBar, uint16_t capacity)
{
    const MemoEditorFactory& factory = InstalledFactory();
    return factory ? factory(bounds, vScrollBar, capacity) : nullptr;
}
