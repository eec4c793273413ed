// The write loop under every answer write(2) can give: partial writes, interruptions, a full disk
// before and after the first byte, other errors, and a call that takes nothing.
#include "util/WriteAll.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace {

// What one scripted call answers: bytes taken, or -1 with the error.
struct Answer {
    ssize_t taken;
    int error = 0;
};

TEST(WriteAll, EveryAnswerOfTheCallEndsAsTheCallerExpects)
{
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        IoResult expected;
        std::size_t calls;
    } cases[] = {
        {"all at once", {{10}}, {10, 0}, 1},
        {"in pieces", {{3}, {4}, {3}}, {10, 0}, 3},
        {"interrupted, then all", {{-1, EINTR}, {10}}, {10, 0}, 2},
        {"a full disk before the first byte is the error", {{-1, ENOSPC}}, {0, ENOSPC}, 1},
        {"a full disk after some bytes is a short write", {{6}, {-1, ENOSPC}}, {6, 0}, 2},
        {"another error after some bytes is the error", {{6}, {-1, EIO}}, {6, EIO}, 2},
        {"a call that takes nothing is a short write", {{4}, {0}}, {4, 0}, 2},
    };
    const std::vector<uint8_t> bytes(10, 'x');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t calls = 0;
        std::size_t offered = bytes.size();
        const IoResult result = WriteAll(bytes, [&](const uint8_t*, std::size_t size) -> ssize_t {
            EXPECT_EQ(size, offered) << "each call is offered what is still to go";
            const Answer& answer = c.answers.at(calls++);
            if (answer.taken < 0)
                errno = answer.error;
            else
                offered -= static_cast<std::size_t>(answer.taken);
            return answer.taken;
        });
        EXPECT_EQ(result.count, c.expected.count);
        EXPECT_EQ(result.error, c.expected.error);
        EXPECT_EQ(calls, c.calls);
    }
}

} // namespace
