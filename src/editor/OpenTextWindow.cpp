// Text windows enter the desktop through the framework's validity test, so a window whose buffer
// or file failed never appears.
#include "editor/OpenTextWindow.h"

#include "editor/TTextFileEditor.h"
#include "editor/TTextWindow.h"
#include "table/TableState.h"
#include "tui/TDeskTop.h"
#include "tui/TProgram.h"

#include <memory>

TTextWindow* OpenTextWindow(const std::string& fileName, bool visible)
{
    if (TProgram::application == nullptr || TProgram::deskTop == nullptr)
        return nullptr;
    std::unique_ptr<TTextWindow> window =
        TProgram::application->ValidView(std::make_unique<TTextWindow>(TRect(0, 0, 80, 16), fileName, 0));
    if (!window)
        return nullptr;
    if (!visible)
        window->Hide();
    TTextWindow* opened = TProgram::deskTop->Insert(std::move(window));
    opened->Counted = true;
    ++Table().EditWindowCount;
    return opened;
}

void OpenClipboardWindow()
{
    ClipboardWindow = OpenTextWindow("", false);
    if (ClipboardWindow)
        SetClipboard(ClipboardWindow->Editor);
}
