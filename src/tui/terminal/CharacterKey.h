// The BIOS key a typed character makes: US-layout scan code with the character, Ctrl codes for 00h-1Fh.
#pragma once

#include <cstdint>

struct KeyPress {
    uint16_t keyCode = 0;
    uint16_t shiftState = 0;
};

// Control bytes are the Ctrl letters (with the Ctrl shift bit), except Backspace (08h and 7Fh), Tab, Enter
// and Esc, which are their own keys.
KeyPress CharacterKey(uint8_t ch);

// The scan code of the key that types an ASCII character on a US keyboard (0 when there is none).
uint8_t CharacterScanCode(uint8_t ch);
