// The drop-down window of a history button: a framed list of earlier entries to pick from.
#pragma once

#include "tui/TWindow.h"

#include <cstdint>
#include <string>

class THistoryViewer;

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, uint8_t historyId);

    // A click outside the window closes it without a choice.
    void HandleEvent(TEvent& event) override;
    // Frame 1-3, scroll bar 4-5, list 6 and 7, mapped into the dialog's history colours.
    const TPalette* GetPalette() const override;

    // The focused entry, or an empty text when the list is empty.
    std::string Selection() const;

private:
    THistoryViewer* viewer;
    uint8_t historyId;
};
