// Naive left-to-right block scans: patterns are at most 255 bytes, blocks at most 64 KiB.
#include "util/BlockScan.h"

namespace {

// Finds a pattern in a block by trying each start from the left. Scan and IScan share FirstMatch
// and differ only in the byte comparison they pass to it; IScan folds both sides with
// FoldAsciiLetter.
uint8_t FoldAsciiLetter(uint8_t byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - ('a' - 'A')) : byte;
}

template <typename Equal>
uint16_t FirstMatch(const uint8_t* block, uint16_t size, std::string_view pattern, Equal equal)
{
    if (size == 0 || pattern.empty() || pattern.size() > size)
        return ScanNotFound;
    // Cannot wrap, as longer patterns were turned away above. A size of 5 and a pattern of 3 give
    // 2, the last start that still fits.
    std::size_t lastStart = size - pattern.size();
    for (std::size_t start = 0; start <= lastStart; ++start) {
        std::size_t matched = 0;
        while (matched < pattern.size() &&
               equal(block[start + matched], static_cast<uint8_t>(pattern[matched])))
            ++matched;
        if (matched == pattern.size())
            return static_cast<uint16_t>(start);
    }
    return ScanNotFound;
}

} // namespace

uint16_t Scan(const uint8_t* block, uint16_t size, std::string_view pattern)
{
    return FirstMatch(block, size, pattern, [](uint8_t a, uint8_t b) { return a == b; });
}

uint16_t IScan(const uint8_t* block, uint16_t size, std::string_view pattern)
{
    return FirstMatch(block, size, pattern,
                      [](uint8_t a, uint8_t b) { return FoldAsciiLetter(a) == FoldAsciiLetter(b); });
}
