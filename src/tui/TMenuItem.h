// One entry of a menu: a command with its key, a submenu, or a separator line.
#pragma once

#include "tui/TView.h"
#include "tui/terminal/KeyCodes.h"

#include <string>
#include <vector>

struct TMenuItem {
    std::string name;        // "~O~pen a .DBF File": the letter between tildes is its hot key
    uint16_t command = 0;    // 0 for a submenu or a separator
    uint16_t keyCode = kbNoKey; // a key that issues the command from anywhere (while enabled)
    std::string keyLabel;    // shown at the right edge of a menu box ("ShftF9")
    uint16_t helpCtx = hcNoContext;
    std::vector<TMenuItem> subMenu;
    bool isSubMenu = false;

    bool IsSeparator() const { return name.empty(); }
    // Greyed (cannot be chosen): its command is disabled.
    bool Disabled() const { return !isSubMenu && !IsSeparator() && !TView::CommandEnabled(command); }
};

TMenuItem MenuItem(std::string name, uint16_t command, uint16_t keyCode = kbNoKey, std::string keyLabel = {},
                   uint16_t helpCtx = hcNoContext);
TMenuItem SubMenu(std::string name, std::vector<TMenuItem> items, uint16_t helpCtx = hcNoContext);
TMenuItem MenuSeparator();
