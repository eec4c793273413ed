// Status-line keys: shown ones with a text, hidden ones without; and the sets per help context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TStatusItem {
    std::string text;     // "~F2~ NextRec"; empty: the key works but is not shown
    uint16_t keyCode = 0;
    uint16_t command = 0;
};

// The keys that hold for a range of help contexts.
struct TStatusDef {
    uint16_t minHelpCtx = 0;
    uint16_t maxHelpCtx = 0xFFFF;
    std::vector<TStatusItem> items;
};
