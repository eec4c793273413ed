// The table selector's one-column list of table file names; like every list box it owns the list
// it is given.
#include "browse/TDbfListBox.h"

TDbfListBox::TDbfListBox(const TRect& bounds, TScrollBar* scrollBar) : TListBox(bounds, 1, scrollBar) {}
