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
#include <string>
#include <string_view>

namespace {

// The selection, converted from its editor's page into the table's, stored by the field's rules.
void StoreInTablePage(std::string_view selected, const CodePage& from, bool canUndo, bool isClipboard, bool& selecting,
                      bool& modified)
{
    std::string inTablePage(selected);
    if (!SelectionInTablePage(inTablePage, from)) {
        Table().FieldTransferText.clear();
        selecting = false;
        return;
    }
    StoreSelectionInField(inTablePage, canUndo, isClipboard, selecting, modified);
}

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
    auto editor = std::make_unique<TMemoEditor>(bounds, nullptr, vScrollBar, nullptr, capacity);
    editor->SetCodePage(Table().CodePage.page); // a memo is the table's text
    return editor;
}

} // namespace

void InstallSubsystemHooks()
{
    SetMemoDialogFunction(MemoDialog);
    SetMemoEditorFactory(MakeTextMemoEditor);
    SetFieldStore({StoreInTablePage, ShowTransferredField});
}
