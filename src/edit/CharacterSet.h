// Sets of the 256 character codes that restricted input lines accept.
#pragma once

#include <bitset>
#include <cstdint>
#include <string_view>

using CharacterSet = std::bitset<256>;

// The control characters 0 to 31, which every accepted set holds so that Tab, Enter, Esc,
// Backspace and keys without a character reach the standard handling, and the given characters.
inline CharacterSet ControlCharactersAnd(std::string_view characters)
{
    CharacterSet set;
    for (std::size_t code = 0; code < 32; ++code)
        set.set(code);
    for (char c : characters)
        set.set(static_cast<uint8_t>(c));
    return set;
}
