// One field of the record being exported: where its bytes lie and how many words cover them.
#pragma once

#include "cli/ByteWords.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reading a field word by word may look at up to this many bytes past its end (a 16-byte copy from
// inside a field of up to 255 bytes); the record is held in a buffer with that much to spare.
constexpr std::size_t FieldReadSlack = 272;

struct FieldShape {
    std::size_t start = 0;  // offset of the field's first byte in the record (deletion flag at 0)
    std::size_t length = 0;
    uint8_t type = 0;
    std::size_t words = 0;  // 8-byte words that cover the field
    uint64_t lastWordMask = 0; // 80h in the bytes of the last word that belong to the field

    FieldShape(std::size_t fieldStart, std::size_t fieldLength, uint8_t fieldType)
        : start(fieldStart)
        , length(fieldLength)
        , type(fieldType)
        , words((fieldLength + 7) / 8)
    {
        std::size_t inLast = fieldLength - (words > 0 ? (words - 1) * 8 : 0);
        for (std::size_t i = 0; i < inLast; ++i)
            lastWordMask |= uint64_t{0x80} << (std::endian::native == std::endian::little ? 8 * i : 56 - 8 * i);
    }

    std::string_view Bytes(const char* record) const { return {record + start, length}; }
};
