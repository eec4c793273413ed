// Edit buffers built from marked-up text, for the before / operation / after / undo tables.
//   "ab|cd"    cursor after b, nothing selected
//   "a[bc|]d"  bc selected, cursor at its end;  "a[|bc]d" cursor at its start
#pragma once

#include "editor/BufferHeap.h"
#include "editor/EditBuffer.h"
#include "editor/HeapBufSize.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A host with a fixed capacity (as a memo), or the file editor's 4096-step rule in a buffer heap.
class TestHost : public EditHost {
public:
    // The vector gets its full size here and is not resized later, so the pointer that Attach
    // takes from it stays valid for the host's life.
    explicit TestHost(uint16_t capacity) : storage(capacity) {}
    explicit TestHost(BufferHeap& bufferHeap) : heap(&bufferHeap) {}

    // Works only after Attach, since both branches go through buffer. A fixed host grants any size
    // up to its capacity and changes nothing, so BufSize stays at the capacity and unused bytes
    // remain in the gap.
    bool SetBufSize(uint16_t newSize) override
    {
        return heap ? SetHeapBufSize(*buffer, *heap, newSize) : newSize <= buffer->BufSize;
    }
    // Flags pile up over several calls, so a test sees every one raised since Load last cleared
    // them.
    void Update(uint8_t flags) override { updates |= flags; }
    void Lock() override { ++locks; }
    void Unlock() override { --locks; }

    void Attach(EditBuffer& editBuffer)
    {
        buffer = &editBuffer;
        if (heap) {
            heap->NewBuffer(buffer->Buffer);
        } else {
            buffer->Buffer = storage.data();
            buffer->BufSize = static_cast<uint16_t>(storage.size());
        }
    }
    void Detach()
    {
        // Only heap memory is given back; fixed memory belongs to the vector and goes with the
        // host.
        if (heap && buffer->Buffer)
            heap->DisposeBuffer(buffer->Buffer);
    }

    uint8_t updates = 0;
    int locks = 0;

private:
    std::vector<uint8_t> storage;
    BufferHeap* heap = nullptr;
    EditBuffer* buffer = nullptr;
};

// One editor: a host and its buffer, loaded with marked-up text.
struct TestEditor {
    // Attach runs in the body because it needs a constructed buffer, while the buffer's own
    // constructor already needs the host.
    explicit TestEditor(uint16_t capacity = 65520) : host(capacity), buffer(host) { host.Attach(buffer); }
    explicit TestEditor(BufferHeap& heap) : host(heap), buffer(host) { host.Attach(buffer); }
    ~TestEditor() { host.Detach(); }

    // Loads the text and places cursor and selection as marked.
    void Load(const std::string& marked)
    {
        // A mark's position is the number of text characters before it: "a[bc|]d" gives selStart
        // 1, selEnd 3, cursor 3 and the text "abcd". The three mark characters therefore can't be
        // part of the text, and '|' is required.
        std::string text;
        int selStart = -1, selEnd = -1, cursor = -1;
        for (char ch : marked) {
            if (ch == '[')
                selStart = static_cast<int>(text.size());
            else if (ch == ']')
                selEnd = static_cast<int>(text.size());
            else if (ch == '|')
                cursor = static_cast<int>(text.size());
            else
                text.push_back(ch);
        }
        auto length = static_cast<uint16_t>(text.size());
        // A refused size ends Load here but not the calling test.
        ASSERT_TRUE(host.SetBufSize(length));
        // The text goes flush against the end, leaving the gap in front of it: four characters in
        // 65520 bytes start at 65516. BufSize is read after SetBufSize because a heap buffer may
        // have changed size.
        std::copy(text.begin(), text.end(), buffer.Buffer + buffer.BufSize - length);
        buffer.SetBufLen(length);
        if (selStart < 0)
            selStart = selEnd = cursor;
        buffer.SetSelect(static_cast<uint16_t>(selStart), static_cast<uint16_t>(selEnd), cursor == selStart);
        host.updates = 0;
    }

    std::string Text() const
    {
        std::string text(buffer.TextLen, '\0');
        buffer.CopyText(reinterpret_cast<uint8_t*>(text.data()));
        return text;
    }

    // The text with cursor and selection marked, after checking the buffer's invariants.
    std::string Marked() const
    {
        CheckInvariants();
        std::string text = Text(), marked;
        bool selection = buffer.HasSelection();
        // Runs one past the last character so that marks at the end of the text are written too.
        // The order '[', '|', ']' gives back the notation Load reads, whichever end the cursor is
        // at.
        for (size_t p = 0; p <= text.size(); ++p) {
            if (selection && p == buffer.SelStart)
                marked += '[';
            if (p == buffer.CurPtr)
                marked += '|';
            if (selection && p == buffer.SelEnd)
                marked += ']';
            if (p < text.size())
                marked += text[p];
        }
        return marked;
    }

    void CheckInvariants() const
    {
        const EditBuffer& b = buffer;
        EXPECT_EQ(b.GapLen, b.BufSize - b.TextLen);
        EXPECT_GE(b.GapLen, b.DelCount);
        EXPECT_LE(b.SelStart, b.SelEnd);
        // With an empty selection this makes all three positions equal.
        EXPECT_TRUE(b.CurPtr == b.SelStart || b.CurPtr == b.SelEnd);
        std::string text = Text();
        size_t start = 0;
        int line = 0;
        for (size_t p = 0; p < b.CurPtr; ++p)
            if (text[p] == '\r') {
                ++line;
                start = p + 1 < text.size() && text[p + 1] == '\n' ? p + 2 : p + 1;
            }
        // A tab moves to the next multiple of 8: column 3 becomes 7 + 1 = 8, and column 8 becomes
        // 16.
        int column = 0;
        for (size_t p = start; p < b.CurPtr; ++p)
            column = (text[p] == '\t' ? column | 7 : column) + 1;
        EXPECT_EQ(b.CurPos, (EditPoint{column, line}));
        EXPECT_EQ(b.Limit.y, static_cast<int>(std::count(text.begin(), text.end(), '\r')) + 1);
        if (b.CurPtr > 0 && b.CurPtr < text.size()) {
            EXPECT_FALSE(text[b.CurPtr - 1] == '\r' && text[b.CurPtr] == '\n') << "cursor inside a CR LF";
        }
    }

    // Must stay declared before buffer, which is constructed with a reference to it.
    TestHost host;
    EditBuffer buffer;
};
