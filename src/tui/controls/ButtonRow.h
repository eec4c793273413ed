// Buttons described as data, for dialogs whose set of buttons depends on the situation.
#pragma once

#include "tui/TGroup.h"
#include "tui/TRect.h"

#include <cstdint>
#include <span>

struct ButtonSpec {
    TRect bounds;
    const char* title;
    uint16_t command;
    uint8_t flags; // bfNormal, bfDefault, ...
};

// Inserts the buttons in order; gives the first one, or none for an empty list.
TView* InsertButtons(TGroup& dialog, std::span<const ButtonSpec> buttons);
