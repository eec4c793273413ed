// Check boxes: each item switches its own bit of the value on and off.
#pragma once

#include "tui/controls/TCluster.h"

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;

    void Draw() override;
    // Item i is bit i; bits without an item keep their value.
    bool Mark(int item) const override;
    void Press(int item) override;
};
