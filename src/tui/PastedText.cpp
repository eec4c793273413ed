// Pasted characters to the bytes of the page, with line ends as the receiver keeps them.
#include "tui/PastedText.h"

PastedText PastedTextInPage(std::u32string_view text, const CodePage& page, std::string_view lineEnd, bool keepTabs)
{
    PastedText pasted;
    for (size_t at = 0; at < text.size(); ++at) {
        const char32_t ch = text[at];
        if (ch == U'\r' || ch == U'\n') {
            if (ch == U'\r' && at + 1 < text.size() && text[at + 1] == U'\n')
                ++at;
            pasted.bytes += lineEnd;
        } else if (ch == U'\t' && keepTabs) {
            pasted.bytes += '\t';
        } else if (const auto byte = ch >= U' ' ? EncodeCharacter(page, ch) : std::nullopt) {
            pasted.bytes += static_cast<char>(*byte);
        } else {
            ++pasted.unheld;
        }
    }
    return pasted;
}
