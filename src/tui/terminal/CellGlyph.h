// What the terminal is sent for one cell's character: always one visible column, never a control.
#pragma once

#include <string>

// The character in UTF-8. A control (C0, DEL, C1) shows its CP437 glyph; a combining mark stands on a
// dotted circle; a wide character, which would take two columns, shows as U+FFFD.
std::string CellGlyph(char32_t character);

// How many columns a terminal gives the character: 0 for combining marks, 2 for East Asian wide and
// fullwidth forms, else 1.
int CharacterColumns(char32_t character);
