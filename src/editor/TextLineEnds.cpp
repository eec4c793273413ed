// Line-end conversion between a file's own convention and the editor's CR LF.
#include "editor/TextLineEnds.h"

#include <algorithm>
#include <cstring>

// Tells LF files from the rest and converts them to CR LF and back. A single CR anywhere makes the
// test false.
bool HasLfLineEnds(std::span<const uint8_t> bytes)
{
    return bytes.empty() || std::memchr(bytes.data(), 13, bytes.size()) == nullptr;
}

std::vector<uint8_t> LfToCrLf(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> converted;
    // One extra byte per LF gives the exact final size.
    converted.reserve(bytes.size() + static_cast<size_t>(std::count(bytes.begin(), bytes.end(), uint8_t{10})));
    for (uint8_t byte : bytes) {
        // Expects text without CRs, as HasLfLineEnds ensures; an existing CR LF would become CR CR
        // LF.
        if (byte == 10)
            converted.push_back(13);
        converted.push_back(byte);
    }
    return converted;
}

std::vector<uint8_t> CrLfToLf(std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> converted;
    converted.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        if (!(bytes[i] == 13 && i + 1 < bytes.size() && bytes[i + 1] == 10))
            converted.push_back(bytes[i]);
    return converted;
}
