// The names of the table files of the current directory, for the table selector.
#pragma once

#include "tui/controls/TStringCollection.h"

#include <memory>

// Every ordinary file of the current directory whose name matches *.DBF in any letter case, sorted;
// folders and hidden files (names starting with ".") are left out, and no name is cut.
std::unique_ptr<TStringCollection> FillTableList();
