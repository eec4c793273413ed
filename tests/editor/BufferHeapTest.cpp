// Sliding blocks: growing, shrinking and freeing one block moves the later ones and fixes their owners.
#include "editor/BufferHeap.h"
#include "editor/HeapBufSize.h"
#include "editor/TextLineEnds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
// Copies the characters without a terminating zero. The block must already have room for the whole
// text.
void Fill(uint8_t* p, const std::string& text)
{
    std::memcpy(p, text.data(), text.size());
}
std::string Read(const uint8_t* p, size_t n)
{
    return {reinterpret_cast<const char*>(p), n};
}
} // namespace

TEST(BufferHeap, SizeKeepsThirtyTwoKilobytesForTheProgram)
{
    // Sizes count paragraphs of 16 bytes: 6400 is 100 KB and 2048 is the 32 KB held back. At or
    // below 2048 nothing is left, and the result is 0 instead of wrapping round.
    EXPECT_EQ(BufferHeapSizeFor(6400), 6400u - 2048u); // 100 KB free
    EXPECT_EQ(BufferHeapSizeFor(1280), 0u);             // 20 KB free
    EXPECT_EQ(BufferHeapSizeFor(2048), 0u);
}

TEST(BufferHeap, BlocksSlideAndOwnersFollow)
{
    // A block costs one header paragraph plus its size rounded up to 16 bytes, so 20, 16 and 40
    // bytes take 3, 2 and 4 of the 100 paragraphs.
    BufferHeap heap(100);
    uint8_t* first = nullptr;
    uint8_t* second = nullptr;
    uint8_t* third = nullptr;
    heap.NewBuffer(first);
    ASSERT_TRUE(heap.SetBufferSize(first, 20)); // 2 paragraphs + header
    heap.NewBuffer(second);
    ASSERT_TRUE(heap.SetBufferSize(second, 16));
    heap.NewBuffer(third);
    ASSERT_TRUE(heap.SetBufferSize(third, 40));
    EXPECT_EQ(heap.UsedParagraphs(), 3u + 2u + 4u);
    Fill(first, "first block text....");
    Fill(second, "second block....");
    Fill(third, "third block, forty bytes long, exactly!!");

    const uint8_t* firstBefore = first;
    // 500 bytes need 32 paragraphs and the header, 33 in all. The later blocks slide up, and the
    // heap updates `second` and `third` themselves, so a copy of such a pointer would go stale.
    ASSERT_TRUE(heap.SetBufferSize(first, 500));
    EXPECT_EQ(first, firstBefore) << "a block never moves when it is resized itself";
    EXPECT_EQ(Read(first, 20), "first block text....");
    EXPECT_EQ(Read(second, 16), "second block....");
    EXPECT_EQ(Read(third, 40), "third block, forty bytes long, exactly!!");

    heap.DisposeBuffer(second);
    EXPECT_EQ(Read(third, 40), "third block, forty bytes long, exactly!!");
    EXPECT_EQ(heap.UsedParagraphs(), 33u + 4u);

    // 2000 bytes would need 126 paragraphs in a heap of 100.
    EXPECT_FALSE(heap.SetBufferSize(third, 2000)) << "no room: nothing changes";
    EXPECT_EQ(Read(third, 40), "third block, forty bytes long, exactly!!");
    heap.DisposeBuffer(first);
    heap.DisposeBuffer(third);
    EXPECT_EQ(heap.UsedParagraphs(), 0u);
}

TEST(BufferHeap, FullHeapGivesNoBuffer)
{
    BufferHeap heap(1);
    uint8_t* first = nullptr;
    // Starts out non-null so that the failed request is seen to set it to null.
    uint8_t* second = reinterpret_cast<uint8_t*>(&heap);
    heap.NewBuffer(first);
    EXPECT_NE(first, nullptr);
    heap.NewBuffer(second);
    EXPECT_EQ(second, nullptr);
}

TEST(HeapBufSize, CapacityStepsOf4096)
{
    struct Case {
        // Requests round up to the next 4096. Above 61440 the next step would be 65536, which a
        // uint16_t cannot hold, so the capacity stops at 65520.
        uint16_t request;
        uint16_t capacity;
    } cases[] = {{0, 0}, {1, 4096}, {4096, 4096}, {4097, 8192}, {61440, 61440}, {61441, 65520}, {65520, 65520}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(HeapCapacityFor(c.request), c.capacity);
    }
}

TEST(TextLineEnds, Conversions)
{
    auto bytes = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    EXPECT_TRUE(HasLfLineEnds(bytes("a\nb\n")));
    // One CR LF is enough for a text not to count as LF, even when other lines end in a lone LF.
    EXPECT_FALSE(HasLfLineEnds(bytes("a\r\nb\n")));
    EXPECT_TRUE(HasLfLineEnds(bytes("no line end"))) << "new lines of a file without any end in LF";
    EXPECT_FALSE(HasLfLineEnds(bytes("mac\r")));
    EXPECT_EQ(LfToCrLf(bytes("a\n\nb")), bytes("a\r\n\r\nb"));
    // A CR without an LF after it is kept as text, here at the very end.
    EXPECT_EQ(CrLfToLf(bytes("a\r\n\r\nb\r")), bytes("a\n\nb\r"));
}
