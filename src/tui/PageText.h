// Table data as the characters the screen shows, in the table's code page.
#pragma once

#include "util/CodePage.h"

#include <cstdint>
#include <string>
#include <string_view>

// The character of one byte of a single-byte page; a byte the page gives no visible character (a
// control, a format character, an unassigned code) shows its CP437 glyph, as does every byte of a
// UTF-8 page but ASCII.
char32_t PageCharacter(const CodePage& page, uint8_t byte);

// The characters of the bytes, one a cell. A UTF-8 page's valid sequences become one character each;
// bad UTF-8 and characters that are not shown keep one CP437 glyph per byte.
std::u32string PageCharacters(const CodePage& page, std::string_view bytes);

// The bytes as the framework's CP437 text, for a message that quotes table data: '?' stands for a
// character CP437 has no glyph for.
std::string Cp437Text(const CodePage& page, std::string_view bytes);
