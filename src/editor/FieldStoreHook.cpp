// The installed field store.
#include "editor/FieldStoreHook.h"

#include <utility>

namespace {

FieldStore installedStore; // set by the program at start-up, after every static is made

} // namespace

FieldStore SetFieldStore(FieldStore functions)
{
    return std::exchange(installedStore, std::move(functions));
}

void StoreInField(std::string_view selected, const CodePage& from, bool canUndo, bool isClipboard, bool& selecting,
                  bool& modified)
{
    if (installedStore.store)
        installedStore.store(selected, from, canUndo, isClipboard, selecting, modified);
}

void ShowStoredField()
{
    if (installedStore.show)
        installedStore.show();
}
