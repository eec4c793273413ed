// Text pasted at the terminal, made ready for the view it goes into.
#pragma once

#include "util/CodePage.h"

#include <cstddef>
#include <string>
#include <string_view>

struct PastedText {
    std::string bytes;  // in the page, as typed characters are stored
    size_t unheld = 0;  // characters the page has no byte for (controls and undecodable bytes among them)
};

// The characters in the bytes of the page; each line end of the paste (CR, LF or CR LF) becomes lineEnd,
// and a tab stays a tab only where keepTabs says so, otherwise it counts as unheld.
PastedText PastedTextInPage(std::u32string_view text, const CodePage& page, std::string_view lineEnd, bool keepTabs);
