// The record the memo dialog exchanges with its editor: a text length and a buffer as large as the
// largest text an editor holds.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint16_t MemoDataCapacity = 65520; // the editor's MaxEditSize, which the program checks

#pragma pack(push, 1)
struct MemoData {
    uint16_t Length = 0;                      // bytes of Text in use, at most MemoDataCapacity
    std::array<char, MemoDataCapacity> Text{}; // blank-filled before loading

    // A record holding text (cut to the capacity), the rest of the buffer blanks.
    static MemoData Holding(std::string_view text);
    static bool Holds(std::string_view text) { return text.size() <= MemoDataCapacity; }
    std::string Contents() const;
};
#pragma pack(pop)
static_assert(sizeof(MemoData) == MemoDataCapacity + 2);
