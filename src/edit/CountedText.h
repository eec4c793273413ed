// A length-counted text of fixed capacity, laid out as dialog data records carry texts: one length
// byte, then the characters.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#pragma pack(push, 1)
template <std::size_t Capacity>
struct CountedText {
    static_assert(Capacity <= 255, "the length is one byte");

    uint8_t length = 0; // never above Capacity
    std::array<char, Capacity> chars{};

    std::string Text() const { return {chars.data(), std::min<std::size_t>(length, Capacity)}; }

    // Takes the text's first Capacity characters.
    void Assign(std::string_view text)
    {
        const std::size_t count = std::min(text.size(), Capacity);
        std::copy_n(text.begin(), count, chars.begin());
        std::fill(chars.begin() + static_cast<std::ptrdiff_t>(count), chars.end(), '\0');
        length = static_cast<uint8_t>(count);
    }
};
#pragma pack(pop)
