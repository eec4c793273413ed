// What a mouse press on the database window does to the current field.
#pragma once

#include "tui/TPoint.h"

// Takes a press at screen cell `where`: a target of the database window makes its field current
// and the window is redrawn (or, with text windows open, the editors are told). False when the
// press hit no target.
bool HandleDatabaseWindowPress(TPoint where);

// The field selection of a press at cell (x, y) of the window; false when it is no target.
bool SelectFieldAt(int x, int y);
