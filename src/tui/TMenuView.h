// What the menu bar and the menu boxes share: items, the highlighted one, and the menu loop.
#pragma once

#include "tui/TMenuItem.h"
#include "tui/TView.h"

#include <vector>

// Palette: 1 normal, 2 disabled, 3 shortcut, 4 selected, 5 selected disabled, 6 selected shortcut
// (application entries 2-7).
class TMenuView : public TView {
public:
    TMenuView(const TRect& bounds, std::vector<TMenuItem>* items, TMenuView* parentMenu);

    // Tracks keys and mouse until an item is chosen (answers its command; the caller issues it)
    // or the menu is left (answers 0).
    uint16_t Execute() override;
    // Keys of items anywhere in the tree (keyCode) issue their enabled commands.
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    // The cells an item takes, in view coordinates.
    virtual TRect GetItemRect(int index) const = 0;
    int CurrentIndex() const { return currentIndex; }

protected:
    enum class Outcome { stay, chosen, leave, leaveAll, moveLeft, moveRight, passUp };
    virtual bool IsBar() const = 0;
    // The item under a screen point, or -1.
    int ItemAt(TPoint global) const;
    int NextItem(int from, int direction) const; // skips separators, wraps
    int HotKeyItem(char letter) const;
    const TMenuItem* FindKeyItem(const std::vector<TMenuItem>& list, uint16_t keyCode) const;
    // Opens the submenu of the current item as a box and runs it; answers its outcome.
    Outcome RunSubMenu(uint16_t& command, bool byMouse);
    Outcome HandleMenuKey(const TEvent& event, uint16_t& command, bool& open);
    Outcome HandleMenuMouse(TEvent& event, uint16_t& command, bool& open, bool& byMouse);
    Outcome Choose(uint16_t& command, bool& open);

    std::vector<TMenuItem>* items;
    TMenuView* parentMenu;
    int currentIndex = -1;
};
