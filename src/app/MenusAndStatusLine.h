// The menu bar and the status line of the application.
#pragma once

#include "tui/TMenuItem.h"
#include "tui/TStatusItem.h"

#include <vector>

// The five submenus: Exit, DataBase, Record_Ops, Field_Ops, Text.
std::vector<TMenuItem> MenuBarItems();

// One definition for every help context: the shown keys and the hidden ones.
std::vector<TStatusDef> StatusLineDefs();
