// The memo editor's data record, its fixed capacity and its Tab.
#include "editor/TMemoEditor.h"

#include "editor/EditorDialog.h"
#include "tui/terminal/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Lays out a record the way SetData and GetData exchange it: a two-byte length, then the text. The
// bytes behind the text stay 0xEE, so that a test can tell cleared bytes from ones never written.
// The text must fit in capacity, which is left to the caller.
std::vector<uint8_t> Record(uint16_t capacity, const std::string& text)
{
    std::vector<uint8_t> record(size_t{capacity} + 2, 0xEE);
    auto length = static_cast<uint16_t>(text.size());
    std::memcpy(record.data(), &length, 2);
    std::memcpy(record.data() + 2, text.data(), text.size());
    return record;
}
} // namespace

TEST(MemoEditor, DataRecordRoundTripsWithZerosAfterTheText)
{
    TMemoEditor editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 16);
    EXPECT_TRUE(editor.Valid(0));
    // Two bytes of length plus the capacity: 2 + 16 = 18.
    EXPECT_EQ(editor.DataSize(), 18u);
    std::vector<uint8_t> in = Record(16, "memo\r\ntext");
    editor.SetData(in.data());
    EXPECT_FALSE(editor.buffer.Modified);
    editor.buffer.SetCurPtr(4, 0);
    editor.buffer.InsertText("!", false);

    std::vector<uint8_t> out(18, 0xEE);
    editor.GetData(out.data());
    std::vector<uint8_t> expected = Record(16, "memo!\r\ntext");
    // The edited text is 5 + 2 + 4 = 11 bytes behind the length, so the last 5 of the 18 must come
    // back as zeros although out was filled with 0xEE.
    std::fill(expected.begin() + 2 + 11, expected.end(), 0);
    EXPECT_EQ(out, expected);
}

TEST(MemoEditor, CapacityIsFixed)
{
    int outOfMemory = 0;
    EditorDialogFunction previous = SetEditorDialog([&](uint16_t code, void*) {
        outOfMemory += code == edOutOfMemory;
        return uint16_t{10};
    });
    TMemoEditor editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 4);
    editor.buffer.InsertText("abcd", false);
    EXPECT_FALSE(editor.buffer.InsertText("e", false));
    EXPECT_EQ(outOfMemory, 1);
    EXPECT_EQ(editor.buffer.TextLen, 4);
    // The handler refers to outOfMemory, so it must be taken out before that local goes away.
    SetEditorDialog(previous);
}

TEST(MemoEditor, TabIsLeftToTheDialog)
{
    TMemoEditor editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 16);
    TEvent tab = TEvent::Key(kbTab);
    editor.HandleEvent(tab);
    EXPECT_EQ(tab.what, evKeyDown);
    EXPECT_EQ(editor.buffer.TextLen, 0);
    TEvent ctrlI = TEvent::Key(kbCtrlI);
    editor.HandleEvent(ctrlI);
    EXPECT_EQ(editor.buffer.TextLen, 1) << "Ctrl+I still types a TAB";
}
