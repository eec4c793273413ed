// The IBM PC code page 437 and Unicode, both ways: how screen cells are shown and typed text comes in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every byte has a visible glyph: 01h-1Fh and 7Fh show the PC's symbols, 00h a blank, so no cell is ever a
// control code on the terminal.
char32_t Cp437ToUnicode(uint8_t ch);

// The byte that shows this character, or nothing when code page 437 has no such glyph. The blank comes
// back as 20h, not as 00h.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

// A CP437 text as UTF-8, for dumps and messages.
std::string Cp437ToUtf8(std::string_view text);
