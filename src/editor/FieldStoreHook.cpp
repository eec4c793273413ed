// The installed field store.
#include "editor/FieldStoreHook.h"

#include <utility>

namespace {

FieldStore& InstalledFieldStore()
{
    static FieldStore installed;
    return installed;
}

} // namespace

FieldStore SetFieldStore(FieldStore functions)
{
    return std::exchange(InstalledFieldStore(), std::move(functions));
}

void StoreInField(std::string_view selected, bool canUndo, bool isClipboard, bool& selecting, bool& modified)
{
    if (const auto& store = InstalledFieldStore().store)
        store(selected, canUndo, isClipboard, selecting, modified);
}

void ShowStoredField()
{
    if (const auto& show = InstalledFieldStore().show)
        show();
}
