// One status-line key: shown with its text, or hidden (no text) but working all the same.
#pragma once

#include <cstdint>
#include <string>

struct TStatusItem {
    std::string text;     // "~F2~ NextRec"; empty: the key works but is not shown
    uint16_t keyCode = 0;
    uint16_t command = 0;
};
