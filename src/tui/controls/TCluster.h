// A group of items in columns, chosen by arrows, Space, hot keys and the mouse: check boxes, radio buttons.
#pragma once

#include "tui/TView.h"

#include <cstdint>
#include <string>
#include <vector>

// The data record is the 16-bit value (in host order): a bit per item for check boxes, the index of
// the chosen item for radio buttons.
class TCluster : public TView {
public:
    // Items fill the rows of the view top to bottom, then the next column.
    TCluster(const TRect& bounds, std::vector<std::string> items);

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t flag, bool enable) override;
    size_t DataSize() override;
    void GetData(void* record) override;
    void SetData(const void* record) override;
    // 1 normal, 2 focused item, 3 hot letter, 4 hot letter of the focused item, 5 disabled.
    const TPalette* GetPalette() const override;

    virtual bool Mark(int item) const = 0;
    virtual void Press(int item) = 0;
    // The focus moved to item by an arrow key.
    virtual void MovedTo(int item);

    int ItemCount() const { return static_cast<int>(strings.size()); }
    int Focused() const { return sel; }

    uint16_t value = 0;

protected:
    // Draws every item as icon (with marker at icon[2] when marked) followed by its text.
    void DrawBoxes(std::string_view icon, char marker);
    // Moves the focus without choosing anything.
    void SetFocused(int item);

private:
    int ColumnX(int item) const;
    int ItemAt(TPoint local) const;
    int HotItem(const TEvent& event) const;
    void MoveFocus(int item);

    std::vector<std::string> strings;
    int sel = 0; // the focused item
};
