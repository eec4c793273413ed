// A modal window for controls: Enter presses the default button, Esc cancels.
#pragma once

#include "tui/TWindow.h"

#include <string>

// The dialog's palette maps its 32 entries onto the application's dialog group; the controls'
// palettes name these entries (frame 1-3, scroll bar 4-5, static text 6, labels 7-9, buttons 10-15,
// clusters 16-18 and 31, input lines 19-21, history 22-25, list viewers 26-29, information pane 30).
class TDialog : public TWindow {
public:
    // Movable and closable, not resizable or zoomable, without a window number.
    TDialog(const TRect& bounds, std::string title);

    // Esc turns into cmCancel; Enter, and a list entry chosen (cmListItemSelected), into the
    // cmDefault broadcast the default button answers; while modal, cmOK, cmCancel, cmYes and cmNo
    // end the dialog with that command.
    void HandleEvent(TEvent& event) override;
    // Cancelling never asks the controls; any other command asks each in insertion order, and the
    // first that refuses gets the focus.
    bool Valid(uint16_t command) override;
    const TPalette* GetPalette() const override;
};
