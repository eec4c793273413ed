// Connecting the sibling subsystems' hooks to the services behind them.
#include "app/SubsystemHooks.h"

#include "browse/DatabaseWindow.h"
#include "edit/FieldOperations.h"
#include "edit/MemoDialogHook.h"
#include "editor/FieldStoreHook.h"
#include "memo/MemoDialog.h"
#include "table/TableState.h"

#include <string_view>

namespace {

void StoreAndShowField(std::string_view selected, bool canUndo, bool isClipboard, bool& selecting, bool& modified)
{
    StoreSelectionInField(selected, canUndo, isClipboard, selecting, modified);
    const TableState& table = Table();
    if (table.DbWindowShown)
        ShowField(table.CurrentField, table.FieldTransferText);
}

} // namespace

void InstallSubsystemHooks()
{
    SetMemoDialogFunction(MemoDialog);
    SetFieldStoreFunction(StoreAndShowField);
}
