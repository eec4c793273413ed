// Text pasted at the terminal, made ready for the view it goes into.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct PastedText {
    std::string bytes;  // in code page 437, as typed characters are
    size_t unheld = 0;  // characters the page has no byte for (controls and undecodable bytes among them)
};

// Each line end of the paste (CR, LF or CR LF) becomes lineEnd; a tab stays a tab only where keepTabs says so,
// and otherwise counts as unheld.
PastedText PastedTextInPage(std::u32string_view text, std::string_view lineEnd, bool keepTabs);

// The page pasted and typed characters are converted into, as messages name it.
constexpr std::string_view pastePageName = "437";
