// Connecting the sibling subsystems' hooks to the services behind them.
#include "app/SubsystemHooks.h"

#include "browse/DatabaseWindow.h"
#include "edit/FieldOperations.h"
#include "edit/MemoDialogHook.h"
#include "editor/FieldStoreHook.h"
#include "memo/MemoDialog.h"
#include "table/TableState.h"

#include <string>
#include <string_view>

namespace {

void StoreAndShowField(std::string_view selected, const CodePage& from, bool canUndo, bool isClipboard, bool& selecting,
                       bool& modified)
{
    std::string inTablePage(selected);
    if (!SelectionInTablePage(inTablePage, from)) {
        Table().FieldTransferText.clear();
        selecting = false;
        return;
    }
    StoreSelectionInField(inTablePage, canUndo, isClipboard, selecting, modified);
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
