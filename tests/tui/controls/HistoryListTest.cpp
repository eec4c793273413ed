// The run-long history lists kept per number.
#include "tui/controls/THistoryList.h"

#include <gtest/gtest.h>

namespace {

// Exercises history lists that are reached through free functions and told apart by a number. The
// lists outlive a single test, so the fixture clears them before and after each one.
class HistoryListTest : public ::testing::Test {
protected:
    void SetUp() override { ClearHistory(); }
    void TearDown() override { ClearHistory(); }
};

TEST_F(HistoryListTest, NewestFirstAndRepeatsMoveToTheFront)
{
    HistoryAdd(10, "alpha");
    HistoryAdd(10, "beta");
    HistoryAdd(10, "alpha");
    HistoryAdd(11, "other list");
    HistoryAdd(10, "   ");
    HistoryAdd(10, "");
    ASSERT_EQ(HistoryCount(10), 2u);
    EXPECT_EQ(HistoryStr(10, 0), "alpha");
    EXPECT_EQ(HistoryStr(10, 1), "beta");
    // Reading past the last entry gives an empty text.
    EXPECT_EQ(HistoryStr(10, 2), "");
    EXPECT_EQ(HistoryCount(11), 1u);
    EXPECT_EQ(HistoryCount(12), 0u);
}

TEST_F(HistoryListTest, DropsTheOldestBeyondTheLimit)
{
    // The inclusive bound adds one entry more than the limit, so "entry 0" falls out and "entry 1"
    // becomes the oldest.
    for (std::size_t i = 0; i <= HistoryLimit; ++i)
        HistoryAdd(100, "entry " + std::to_string(i));
    ASSERT_EQ(HistoryCount(100), HistoryLimit);
    EXPECT_EQ(HistoryStr(100, 0), "entry " + std::to_string(HistoryLimit));
    EXPECT_EQ(HistoryStr(100, HistoryLimit - 1), "entry 1");
}

} // namespace
