// The file dialog's bottom line: the directory being shown and the pattern.
#pragma once

#include "tui/TView.h"

#include <string>

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    // A text too long for the pane shows its end, where the names that differ are.
    void Draw() override;
    const TPalette* GetPalette() const override; // 1 text

    void SetText(std::string text);
    const std::string& Text() const { return shown; }

private:
    std::string shown;
};
