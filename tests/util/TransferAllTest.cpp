// The read and write loop under every answer read(2) and write(2) can give: partial transfers,
// interruptions, the end of a file, a full disk before and after the first byte, and other errors.
#include "util/TransferAll.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace {

// What one scripted call answers: bytes moved, or -1 with the error.
struct Answer {
    ssize_t moved;
    int error = 0;
};

TEST(TransferAll, EveryAnswerOfTheCallEndsAsTheCallerExpects)
{
    struct Case {
        const char* what;
        std::vector<Answer> answers;
        IoResult expected;
    } cases[] = {
        {"all at once", {{10}}, {10, 0}},
        {"in pieces", {{3}, {4}, {3}}, {10, 0}},
        {"interrupted, then all", {{-1, EINTR}, {10}}, {10, 0}},
        {"the end of a file is a short transfer", {{4}, {0}}, {4, 0}},
        {"a full disk before the first byte is the error", {{-1, ENOSPC}}, {0, ENOSPC}},
        {"a full disk after some bytes is a short write", {{6}, {-1, ENOSPC}}, {6, 0}},
        {"another error after some bytes is the error", {{6}, {-1, EIO}}, {6, EIO}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t calls = 0;
        std::size_t done = 0;
        const IoResult result = TransferAll(10, [&](std::size_t doneSoFar) -> ssize_t {
            EXPECT_EQ(doneSoFar, done) << "each call goes on where the last one stopped";
            const Answer& answer = c.answers.at(calls++);
            if (answer.moved < 0)
                errno = answer.error;
            else
                done += static_cast<std::size_t>(answer.moved);
            return answer.moved;
        });
        EXPECT_EQ(result.count, c.expected.count);
        EXPECT_EQ(result.error, c.expected.error);
        EXPECT_EQ(calls, c.answers.size()) << "no call after the loop has its answer";
    }
}

} // namespace
