// Connecting the sibling subsystems' hooks to the services behind them.
#include "app/SubsystemHooks.h"

#include "browse/DatabaseWindow.h"
#include "edit/FieldOperations.h"
#include "edit/MemoDialogHook.h"
#include "editor/FieldStoreHook.h"
#include "memo/MemoDialog.h"
#include "table/TableState.h"

namespace {

// A non-empty FieldTransferText is stored into the field as the window is rebuilt.
void ShowTransferredField()
{
    const TableState& table = Table();
    if (table.DbWindowShown)
        ShowField(table.CurrentField, table.FieldTransferText);
}

} // namespace

void InstallSubsystemHooks()
{
    SetMemoDialogFunction(MemoDialog);
    SetFieldStore({StoreSelectionInField, ShowTransferredField});
}
