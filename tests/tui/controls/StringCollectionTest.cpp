// The sorted string collection behind list boxes.
#include "tui/controls/TStringCollection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::string> Items(const TStringCollection& collection)
{
    return {collection.begin(), collection.end()};
}

TEST(StringCollection, KeepsTextsSortedByteWiseWithoutDuplicates)
{
    TStringCollection names(50, 10);
    for (const char* name : {"SALES.DBF", "ADDR.DBF", "addr.dbf", "SALES.DBF", "\x8E" "BC.DBF", "A.DBF"})
        names.Insert(name);
    // Lower case after upper case and 8-bit CP437 letters after ASCII: plain byte order.
    EXPECT_EQ(Items(names), (std::vector<std::string>{"A.DBF", "ADDR.DBF", "SALES.DBF", "addr.dbf", "\x8E" "BC.DBF"}));
    EXPECT_EQ(names.IndexOf("SALES.DBF"), 2u);
    EXPECT_FALSE(names.IndexOf("NOTES.TXT").has_value());
}

TEST(StringCollection, GrowsInStepsBeyondItsFirstRoom)
{
    TStringCollection names(50, 10);
    EXPECT_EQ(names.Capacity(), 50u);
    for (int i = 0; i < 51; ++i)
        names.Insert("T" + std::to_string(100 + i) + ".DBF");
    EXPECT_EQ(names.Count(), 51u);
    EXPECT_EQ(names.Capacity(), 60u);
    EXPECT_EQ(names.At(50), "T150.DBF");
}

} // namespace
