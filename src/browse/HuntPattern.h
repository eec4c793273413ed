// The hunt's text, prepared once so that each record's bytes are searched quickly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Finds the text with a-z and A-Z taken as equal and no other byte folded: the same matches as
// IScan, found by jumping between the possible first bytes instead of trying every position.
class HuntPattern {
public:
    explicit HuntPattern(std::string_view text);

    static constexpr std::size_t NotFound = static_cast<std::size_t>(-1);

    // Offset of the first match lying wholly inside bytes[0, size), or NotFound.
    std::size_t Find(const uint8_t* bytes, std::size_t size) const;

private:
    bool MatchesAt(const uint8_t* at) const;

    std::string folded;   // the text with a-z turned to A-Z
    uint8_t firstUpper = 0; // the two forms its first byte may take
    uint8_t firstLower = 0;
};
