// The status-line keys that hold for a range of help contexts.
#pragma once

#include "tui/TStatusItem.h"

#include <cstdint>
#include <vector>

struct TStatusDef {
    uint16_t minHelpCtx = 0;
    uint16_t maxHelpCtx = 0xFFFF;
    std::vector<TStatusItem> items;
};
