// A dropped-down box of menu items with a single-line frame, key labels on the right.
#pragma once

#include "tui/TMenuView.h"

class TMenuBox : public TMenuView {
public:
    // Only the top-left corner of bounds counts: the box sizes itself to its items and stays on
    // the screen.
    TMenuBox(const TRect& bounds, std::vector<TMenuItem>* items, TMenuView* parentMenu);

    void Draw() override;
    // Runs until an item is chosen or the box is left; how it ended is kept for the level above.
    uint16_t Execute() override;
    TRect GetItemRect(int index) const override;

private:
    friend class TMenuView;
    Outcome HandleBoxMouse(const TEvent& event);
    Outcome HandleBoxKey(const TEvent& event);
    static TRect SizeFor(const TRect& bounds, const std::vector<TMenuItem>& items);
};
