// The list inside a history window: the texts of one history list, newest first.
#pragma once

#include "tui/controls/TListViewer.h"

#include <cstdint>

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* vScrollBar, uint8_t historyId);

    std::string GetText(int item, int maxLen) const override;
    // Enter or a double click takes the focused text (cmOK), Esc leaves it (cmCancel).
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override; // into the history window's palette

private:
    uint8_t historyId;
};
