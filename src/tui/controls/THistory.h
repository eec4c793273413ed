// The small button beside an input line that drops down the line's history list.
#pragma once

#include "tui/TView.h"

#include <cstdint>

class TInputLine;

class THistory : public TView {
public:
    // link is the input line (in the same owner) whose texts list historyId keeps.
    THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

    void Draw() override;
    // A click on the button, or Down in the linked line, opens the list; the line's text is
    // recorded when it loses the focus and when the dialog's button is pressed.
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override; // 1 arrow, 2 sides

private:
    void OpenList();
    void RecordLink();

    TInputLine* link;
    uint8_t historyId;
};
