// A scrolling list of items in one or more columns, with an optional vertical scroll bar.
#pragma once

#include "tui/TView.h"

#include <string>

class TScrollBar;

class TListViewer : public TView {
public:
    // The scroll bar (may be null) belongs to the owner; the list keeps its value at the focused item.
    TListViewer(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flag, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    // 1 normal while focused, 2 normal otherwise, 3 focused item, 4 selected item, 5 column divider.
    const TPalette* GetPalette() const override;

    // The text of an item, in at most maxLen characters.
    virtual std::string GetText(int item, int maxLen) const;
    virtual bool IsSelected(int item) const { return item == focused; }
    // Double click or Space on an item: broadcasts cmListItemSelected to the owner.
    virtual void SelectItem(int item);
    // Makes item the focused one and scrolls it into view.
    virtual void FocusItem(int item);
    void FocusItemNum(int item); // FocusItem, the number brought into the range first
    void SetRange(int count);

    int Range() const { return range; }
    int Focused() const { return focused; }
    int TopItem() const { return topItem; }

protected:
    int range = 0;   // number of items
    int focused = 0; // the item with the cursor, 0 when the list is empty
    int topItem = 0; // the item shown first
    int numCols;
    TScrollBar* vScrollBar;

private:
    int PageSize() const { return size.y * numCols; }
    int ColumnWidth() const;
    int ItemAt(TPoint local) const;
    bool MoveKey(const TEvent& event);
    void UpdateScrollBar();
};
