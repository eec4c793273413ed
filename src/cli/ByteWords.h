// Tests over eight bytes of text at once, for the loops of an export that look at every byte.
// Each gives 80h in the bytes of the word that pass the test and 00h in the others, exactly (no
// carry runs from one byte into the next).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

constexpr uint64_t EachByte(uint8_t value)
{
    return 0x0101010101010101ULL * value;
}

inline uint64_t LoadWord(const char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

inline uint64_t ZeroBytes(uint64_t word)
{
    constexpr uint64_t low7 = EachByte(0x7F);
    return ~(((word & low7) + low7) | word | low7);
}

inline uint64_t BytesEqual(uint64_t word, uint8_t value)
{
    return ZeroBytes(word ^ EachByte(value));
}

// Bytes below `limit` (at most 80h).
inline uint64_t BytesBelow(uint64_t word, uint8_t limit)
{
    uint64_t atLeast = (word & EachByte(0x7F)) + EachByte(static_cast<uint8_t>(0x80 - limit));
    return ~(atLeast | word) & EachByte(0x80);
}

inline uint64_t BytesFrom80h(uint64_t word)
{
    return word & EachByte(0x80);
}

// Blanks and 00h bytes: the padding of stored fields.
inline uint64_t PaddingBytes(uint64_t word)
{
    return ZeroBytes(word & EachByte(0xDF));
}

// Index (0-7, in text order) of the first and of the last marked byte of a non-zero mask.
inline std::size_t FirstMarked(uint64_t mask)
{
    return static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countr_zero(mask)
                                                                              : std::countl_zero(mask)) / 8;
}
inline std::size_t LastMarked(uint64_t mask)
{
    return 7 - static_cast<std::size_t>(std::endian::native == std::endian::little ? std::countl_zero(mask)
                                                                                  : std::countr_zero(mask)) / 8;
}
