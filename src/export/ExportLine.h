// The data line an export builds for one record: at most 255 characters, anything beyond is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class ExportLine {
public:
    static constexpr std::size_t Limit = 255;

    void Clear() { length = 0; }
    void Append(std::string_view text);
    // The text right-justified (PadLeft) or left-justified (PadRight) in width blanks, by the rules of
    // those helpers: text and width are cut to 80 first, and a longer text keeps its first characters.
    void AppendPadLeft(std::string_view text, int width);
    void AppendPadRight(std::string_view text, int width);
    std::string_view Text() const { return {chars.data(), length}; }

private:
    void AppendBlanks(std::size_t count);

    std::array<char, Limit> chars{};
    std::size_t length = 0;
};
