// The one-row menu bar at the top of the screen; Alt+letter or a click opens its submenus.
#pragma once

#include "tui/TMenuView.h"

// Items are drawn as " text " from column 1.
class TMenuBar : public TMenuView {
public:
    // Pre-processes events, so it sees keys before the focused view.
    TMenuBar(const TRect& bounds, std::vector<TMenuItem> items);

    void Draw() override;
    // Alt+letter of an item, a click on the bar or cmMenu runs the menu; the chosen command is
    // then issued. F10 is left alone (programs bind it themselves).
    void HandleEvent(TEvent& event) override;
    // Tracks keys and mouse until an item is chosen (answers its command) or the menu is left (0).
    uint16_t Execute() override;
    TRect GetItemRect(int index) const override;

private:
    void RunMenu(int index, bool open);
    Outcome HandleBarMouse(const TEvent& event, bool& open);
    Outcome HandleBarKey(const TEvent& event, bool& open);

    std::vector<TMenuItem> ownedItems;
    bool executing = false;
    bool openAtStart = false;
};
