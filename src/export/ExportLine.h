// The data line an export builds for one record: at most 255 characters, anything beyond is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

class ExportLine {
public:
    static constexpr std::size_t Limit = 255;

    ExportLine() { chars.fill(' '); }

    void Clear()
    {
        std::memset(chars.data(), ' ', length);
        length = 0;
    }
    void Append(std::string_view text)
    {
        std::size_t taken = text.size() < Limit - length ? text.size() : Limit - length;
        if (taken > 0) // an empty view may hold no pointer at all
            std::memcpy(chars.data() + length, text.data(), taken);
        length += taken;
    }
    void Append(char c)
    {
        if (length < Limit)
            chars[length++] = c;
    }
    // The text right-justified (PadLeft) or left-justified (PadRight) in width blanks, by the rules of
    // those helpers: text and width are cut to 80 first, and a longer text keeps its first characters.
    void AppendPadLeft(std::string_view text, int width);
    void AppendPadRight(std::string_view text, int width);
    void AppendBlanks(std::size_t count) { length = count < Limit - length ? length + count : Limit; }
    std::string_view Text() const { return {chars.data(), length}; }

private:
    std::array<char, Limit> chars;
    std::size_t length = 0; // chars[length] onwards are always blanks, so blanks cost no writing
};
