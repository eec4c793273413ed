// Drives the edit-buffer model with the fuzzer's bytes as its choices; any difference from the
// plain-text model aborts with the step that made it.
#include "EditBufferModel.h"

#include <cstdio>
#include <cstdlib>

namespace {
class ByteChoices : public ChoiceSource {
public:
    ByteChoices(const uint8_t* data, size_t size) : at(data), end(data + size) {}

    uint32_t Pick(uint32_t count) override
    {
        // As many bytes as the count needs, so small choices cost one byte of input.
        uint32_t value = 0;
        for (uint32_t range = count - 1; range > 0 && at < end; range >>= 8)
            value = value << 8 | *at++;
        return value % count;
    }
    bool Exhausted() const override { return at == end; }

private:
    const uint8_t* at;
    const uint8_t* end;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteChoices choices(data, size);
    std::string failure = RunEditBufferModel(choices, 5000);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::abort();
    }
    return 0;
}
