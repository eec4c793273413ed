// The list of table file names in the table selector; it owns the names it shows.
#pragma once

#include "tui/controls/TListBox.h"

class TDbfListBox : public TListBox {
public:
    TDbfListBox(const TRect& bounds, TScrollBar* scrollBar);
};
