// Radio buttons: exactly one item chosen; moving onto an item with the arrows chooses it.
#pragma once

#include "tui/controls/TCluster.h"

class TRadioButtons : public TCluster {
public:
    // The first item is chosen until the data record says otherwise.
    TRadioButtons(const TRect& bounds, std::vector<std::string> items);

    void Draw() override;
    void SetData(const void* record) override; // the focus follows the chosen item
    bool Mark(int item) const override;
    void Press(int item) override;
    void MovedTo(int item) override;
};
