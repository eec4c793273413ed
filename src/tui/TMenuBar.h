// The one-row menu bar at the top of the screen; Alt+letter or a click opens its submenus.
#pragma once

#include "tui/TMenuView.h"

class TMenuBar : public TMenuView {
public:
    // Items drawn as " text " from column 0; pre-processes events (sees keys before the views).
    TMenuBar(const TRect& bounds, std::vector<TMenuItem> items);

    void Draw() override;
    // Alt+letter of an item, a click on the bar or cmMenu runs the menu; the chosen command is
    // then issued. F10 is left alone (programs bind it themselves).
    void HandleEvent(TEvent& event) override;
    TRect GetItemRect(int index) const override;

protected:
    bool IsBar() const override { return true; }

private:
    void RunMenu(int index, bool byMouse);
    std::vector<TMenuItem> ownedItems;
};
