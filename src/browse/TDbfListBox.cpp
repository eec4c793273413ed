// The list of table file names in the table selector; it owns the names it shows.
#include "browse/TDbfListBox.h"

#include "tui/controls/TFileInfoPane.h"

TDbfListBox::TDbfListBox(const TRect& bounds, TScrollBar* scrollBar, TFileInfoPane* pane)
    : TListBox(bounds, 1, scrollBar)
    , namePane(pane)
{
}

void TDbfListBox::ShowNames(std::unique_ptr<TStringCollection> names)
{
    NewList(std::move(names));
    ShowFocusedName();
}

void TDbfListBox::FocusItem(int item)
{
    TListBox::FocusItem(item);
    ShowFocusedName();
}

void TDbfListBox::ShowFocusedName()
{
    if (namePane != nullptr)
        namePane->SetText(FocusedText());
}
