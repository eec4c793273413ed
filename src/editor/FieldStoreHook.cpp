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

void StoreInField(std::string_view selected, const CodePage& from, bool canUndo, bool isClipboard, bool& selecting,
                  bool& modified)
{
    const FieldStoreFunction& store = InstalledFieldStore();
    if (store)
        store(selected, from, canUndo, isClipboard, selecting, modified);
}
