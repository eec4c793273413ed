// The table selector's one-column list of table file names; like every list box it owns the list
// it is given.
#pragma once

#include "tui/controls/TListBox.h"

class TDbfListBox : public TListBox {
public:
    TDbfListBox(const TRect& bounds, TScrollBar* scrollBar);
};
