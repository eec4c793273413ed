// The desktop's backdrop: one pattern character in palette entry 1.
#pragma once

#include "tui/TView.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t pattern);
    void Draw() override;
    const TPalette* GetPalette() const override;

    uint8_t pattern;
};
