// Feeds arbitrary terminal bytes to the input decoder in arbitrary pieces and at arbitrary times.
#include "tui/terminal/InputDecoder.h"

#include <cstdlib>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

}  // namespace

// The first byte chooses the piece sizes and the pause between pieces, the rest is what the terminal sent.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const uint8_t shape = data[0];
    const std::span<const uint8_t> bytes(data + 1, size - 1);

    const InputDecoder pure;
    for (size_t at = 0; at < bytes.size();) {
        const auto step = pure.Decode(bytes.subspan(at), true);
        Check(step.verdict != InputDecoder::Verdict::Incomplete);
        Check(step.length >= 1 && step.length <= bytes.size() - at);
        at += step.length;
    }

    InputDecoder decoder;
    std::vector<InputEvent> events;
    const size_t piece = 1 + (shape & 0x0F);
    const uint32_t pause = static_cast<uint32_t>(shape >> 4) * 7;
    uint32_t now = 0xFFFFFF00u;  // let the clock wrap
    for (size_t at = 0; at < bytes.size(); at += piece, now += pause) {
        decoder.Feed(bytes.subspan(at, std::min(piece, bytes.size() - at)), now, events);
        Check(decoder.MsUntilExpiry(now) <= static_cast<int>(InputDecoder::EscapeWaitMs));
    }
    decoder.Expire(now + InputDecoder::EscapeWaitMs, events);
    Check(decoder.MsUntilExpiry(now + InputDecoder::EscapeWaitMs) == -1);
    for (const InputEvent& event : events) {
        Check(event.x >= 0 && event.y >= 0);
        Check(event.kind != InputKind::Key || event.keyCode != 0 || event.shiftState != 0);
    }
    return 0;
}
