// A dropped-down box of menu items with a single-line frame, key labels on the right.
#pragma once

#include "tui/TMenuView.h"

class TMenuBox : public TMenuView {
public:
    // bounds only gives the top-left corner; the box sizes itself to its items and stays on screen.
    TMenuBox(const TRect& bounds, std::vector<TMenuItem>* items, TMenuView* parentMenu);

    void Draw() override;
    TRect GetItemRect(int index) const override;

protected:
    bool IsBar() const override { return false; }

private:
    static TRect SizeFor(const TRect& bounds, const std::vector<TMenuItem>& items);
};
