// Texts with a ~highlighted~ letter, and the Alt key codes that choose them.
#pragma once

#include <cstdint>
#include <string_view>

// Length of the text as shown (without the tildes).
int TildeTextLength(std::string_view text);
// The highlighted letter in upper case, or 0 when the text has none.
char HotKeyOf(std::string_view text);
// Alt+letter or Alt+digit key code for a character (either case), 0 for others.
uint16_t AltKeyOf(char ch);
// The upper-case letter or digit of an Alt key code, 0 for other codes.
char AltCharOf(uint16_t keyCode);
