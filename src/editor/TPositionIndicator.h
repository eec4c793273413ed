// The line:column and modified mark in the bottom frame of a text window.
#pragma once

#include "tui/TView.h"

class TPositionIndicator : public TView {
public:
    explicit TPositionIndicator(const TRect& bounds);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void SetState(uint16_t flag, bool enable) override;
    // Stores the cursor position (0-based) and the modified state; redraws only on a change.
    void SetValue(TPoint location, bool modified);

    TPoint Location;
    bool Modified = false;
};
