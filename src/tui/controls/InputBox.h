// A small dialog that edits one text: a label, an input line, OK and Cancel.
#pragma once

#include "tui/TRect.h"
#include "util/CodePage.h"

#include <cstdint>
#include <string>
#include <string_view>

// Edits text in place (at most limit characters, the starting text cut to it) and answers cmOK or
// cmCancel; on cmCancel the text is left as it was. The label may mark a letter with tildes.
uint16_t InputBox(std::string_view title, std::string_view label, std::string& text, uint8_t limit);
// The same box at bounds on the desktop (right and bottom exclusive); with a page, the text is table
// data in that code page (TInputLine::SetCodePage).
uint16_t InputBoxRect(const TRect& bounds, std::string_view title, std::string_view label, std::string& text,
                      uint8_t limit, const CodePage* page = nullptr);
