// The table selector's one-column list of table file names; like every list box it owns the list
// it is given.
#pragma once

#include "tui/controls/TListBox.h"

class TFileInfoPane;

// Names too long for the list's column would read alike ("customers_2023_q1.dbf" and "..._q2.dbf"),
// so the focused name is also shown whole in a pane below the list.
class TDbfListBox : public TListBox {
public:
    // namePane (may be null) belongs to the owner.
    TDbfListBox(const TRect& bounds, TScrollBar* scrollBar, TFileInfoPane* namePane);

    // Shows the names, the first one focused.
    void ShowNames(std::unique_ptr<TStringCollection> names);
    void FocusItem(int item) override;
    // Names are shown decoded; FocusedText() stays the name's own bytes, which are opened.
    std::string GetText(int item, int maxLen) const override;

private:
    void ShowFocusedName();

    TFileInfoPane* namePane;
};
