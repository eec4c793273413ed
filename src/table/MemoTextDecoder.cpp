// Memo text from memo blocks, for every reader of memos.
#include "table/MemoTextDecoder.h"

#include "table/LittleEndian.h"
#include "table/MemoFile.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t SoftReturn = 0x8D;

int32_t BlocksUpTo(uint64_t offset)
{
    return static_cast<int32_t>(std::min<uint64_t>((offset + MemoBlockSize - 1) / MemoBlockSize, INT32_MAX));
}

} // namespace

MemoTextDecoder::MemoTextDecoder(bool db4, MemoTextSink& textSink)
    : db4Form(db4), sink(textSink), remaining(MemoReadLimit)
{
}

bool MemoTextDecoder::Take(std::span<const uint8_t> bytes)
{
    if (ended)
        return false;
    if (bytes.empty()) {
        // The file ended on a block boundary. Before the first block the memo is empty, and the read
        // that found nothing counts; after it the text ends with the file.
        ended = true;
        blocksSpanned = taken == 0 ? 1 : BlocksUpTo(taken);
        return false;
    }
    std::size_t from = 0;
    if (taken == 0 && db4Form) {
        from = std::min(bytes.size(), Db4BlockHeaderSize);
        // The dBIV length counts its 8 header bytes; a smaller value sets no limit.
        if (bytes.size() >= Db4BlockHeaderSize) {
            uint32_t memoLength = ReadLittleEndian32(bytes.subspan<4, 4>());
            if (memoLength >= Db4BlockHeaderSize)
                remaining = std::min<uint64_t>(remaining, memoLength - Db4BlockHeaderSize);
        }
    }
    const uint8_t* start = bytes.data() + from;
    std::size_t room = static_cast<std::size_t>(std::min<uint64_t>(bytes.size() - from, remaining));
    const auto* mark = static_cast<const uint8_t*>(std::memchr(start, MemoEndMark, room));
    std::size_t length = mark ? static_cast<std::size_t>(mark - start) : room;
    Emit(start, length);
    remaining -= length;
    uint64_t stop = taken + from + length;
    taken += bytes.size();
    if (mark)
        End(stop + 1);
    else if (remaining == 0)
        End(std::max<uint64_t>(stop, 1));
    else if (bytes.size() % MemoBlockSize != 0) // a last block cut short ends the text with what it held
        End(taken);
    else
        blocksSpanned = BlocksUpTo(taken);
    return !ended;
}

void MemoTextDecoder::Emit(const uint8_t* text, std::size_t length)
{
    while (length > 0) {
        const auto* soft = static_cast<const uint8_t*>(std::memchr(text, SoftReturn, length));
        std::size_t run = soft ? static_cast<std::size_t>(soft - text) : length;
        if (run > 0)
            sink.Append({reinterpret_cast<const char*>(text), run});
        if (!soft)
            return;
        sink.Append("\r");
        text += run + 1;
        length -= run + 1;
    }
}

void MemoTextDecoder::End(uint64_t stop)
{
    ended = true;
    blocksSpanned = BlocksUpTo(stop);
}
