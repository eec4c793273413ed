// A list viewer over a sorted string collection it owns.
#pragma once

#include "tui/controls/TListViewer.h"
#include "tui/controls/TStringCollection.h"

#include <cstdint>
#include <memory>

// The data record is the focused item's index as a signed 32-bit number (host order).
class TListBox : public TListViewer {
public:
    TListBox(const TRect& bounds, int numCols, TScrollBar* vScrollBar);

    // Shows list (the box owns it from now on; null empties the box), focus on its first item.
    void NewList(std::unique_ptr<TStringCollection> list);
    const TStringCollection* List() const { return items.get(); }
    // The focused item's text, or an empty text when the box is empty.
    std::string FocusedText() const;

    std::string GetText(int item, int maxLen) const override;
    size_t DataSize() override;
    void GetData(void* record) override;
    void SetData(const void* record) override;

private:
    std::unique_ptr<TStringCollection> items;
};
