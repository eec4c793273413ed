// The list of table file names in the table selector; it owns the names it shows.
#include "browse/TDbfListBox.h"

TDbfListBox::TDbfListBox(const TRect& bounds, TScrollBar* scrollBar) : TListBox(bounds, 1, scrollBar) {}
