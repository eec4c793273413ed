// Connecting the sibling subsystems' hooks to the services behind them.
#include "app/SubsystemHooks.h"

#include "browse/DatabaseWindow.h"
#include "edit/FieldOperations.h"
#include "edit/MemoDialogHook.h"
#include "editor/EditBuffer.h"
#include "editor/FieldStoreHook.h"
#include "editor/TMemoEditor.h"
#include "memo/MemoData.h"
#include "memo/MemoDialog.h"
#include "memo/MemoEditorHook.h"
#include "table/TableState.h"

#include <memory>

namespace {

// A non-empty FieldTransferText is stored into the field as the window is rebuilt.
void ShowTransferredField()
{
    const TableState& table = Table();
    if (table.DbWindowShown)
        ShowField(table.CurrentField, table.FieldTransferText);
}

// The memo dialog holds as much text as an editor can.
static_assert(MemoDataCapacity == MaxEditSize);

std::unique_ptr<TView> MakeTextMemoEditor(const TRect& bounds, TScrollBar* vScrollBar, uint16_t capacity)
{
    return std::make_unique<TMemoEditor>(bounds, nullptr, vScrollBar, nullptr, capacity);
}

} // namespace

void InstallSubsystemHooks()
{
    SetMemoDialogFunction(MemoDialog);
    SetMemoEditorFactory(MakeTextMemoEditor);
    SetFieldStore({StoreSelectionInField, ShowTransferredField});
}
