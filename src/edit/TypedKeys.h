// How the typed input lines tell the keys apart.
#pragma once

#include "tui/TEvent.h"

#include <cstdint>

// A key press whose character code is 32 to 255.
inline bool IsCharacterKey(const TEvent& event)
{
    return event.what == evKeyDown && event.keyDown.CharCode() >= 32;
}

// A key press whose character is printable ASCII, 32 to 126.
inline bool IsAsciiKey(const TEvent& event)
{
    return IsCharacterKey(event) && event.keyDown.CharCode() <= 126;
}
