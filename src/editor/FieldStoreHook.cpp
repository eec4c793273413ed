// The installed field store.
#include "editor/FieldStoreHook.h"

#include <utility>

namespace {

FieldStoreFunction& InstalledFieldStore()
{
    static FieldStoreFunction installed;
    return installed;
}

} // namespace

FieldStoreFunction SetFieldStoreFunction(FieldStoreFunction function)
{
    return std::exchange(InstalledFieldStore(), std::move(function));
}

void StoreInField(std::string_view selected, bool canUndo, bool isClipboard, bool& selecting, bool& modified)
{
    const FieldStoreFunction& store = InstalledFieldStore();
    if (store)
        store(selected, canUndo, isClipboard, selecting, modified);
}
