// A window holding one file editor, its two scroll bars and its position indicator.
#pragma once

#include "tui/TWindow.h"

#include <string>

class TTextFileEditor;

class TTextWindow : public TWindow {
public:
    TTextWindow(const TRect& bounds, const std::string& fileName, int windowNumber);
    ~TTextWindow() override;

    // The clipboard's window only hides; any other closes for good.
    void Close() override;
    std::string GetTitle(int maxSize) override;
    void HandleEvent(TEvent& event) override;

    TTextFileEditor* Editor;
    bool Counted = false; // counted in EditWindowCount, by OpenTextWindow

private:
    void Uncount();
};

// The hidden window whose editor is the clipboard, or none.
extern TTextWindow* ClipboardWindow;
