// The headless terminal as tests use it: scripted input in order, a screen that reads back what was written.
#include "tui/terminal/HeadlessTerminal.h"

#include "tui/terminal/KeyCodes.h"

#include <gtest/gtest.h>

#include <array>

TEST(HeadlessTerminal, WritesAreClippedToTheScreenAndReadBackByRowAndCell)
{
    // Ten columns and three rows, so the valid cells are x 0-9 and y 0-2.
    HeadlessTerminal terminal(10, 3);
    const std::array<ScreenCell, 4> cells{{{'a', 0x1F}, {'b', 0x1F}, {U'╔', 0x30}, {'d', 0x4E}}};
    terminal.WriteCells(8, 1, cells);  // two cells fall off the right edge
    // Clipping on the left drops source cells instead of shifting them: 'a' would be at column -1
    // and is lost, 'b' lands at 0, the corner at 1 and 'd' at 2.
    terminal.WriteCells(-1, 2, cells);  // one falls off the left
    terminal.WriteCells(0, 3, cells);   // the row below the screen is ignored

    EXPECT_EQ(terminal.RowText(0), "          ");
    EXPECT_EQ(terminal.RowText(1), "        ab");
    // The literal is split because 'd' is a hex digit and would otherwise be read as part of the
    // \xC9 escape.
    EXPECT_EQ(terminal.RowText(2), "b\xC9" "d       ");
    EXPECT_EQ(terminal.AttrAt(9, 1), 0x1F);
    EXPECT_EQ(terminal.CharAt(1, 2), 0xC9);
    EXPECT_EQ(terminal.RowUtf8(2), "b╔d       ");
    EXPECT_EQ(terminal.AttrAt(2, 2), 0x4E);
    // A cell never written holds a space with attribute 0x07.
    EXPECT_EQ(terminal.AttrAt(5, 0), 0x07);
    EXPECT_THROW(terminal.CharAt(10, 0), std::out_of_range);
}

TEST(HeadlessTerminal, DumpShowsRowsAsUnicodeAndTheCursor)
{
    HeadlessTerminal terminal(4, 2);
    const std::array<ScreenCell, 4> cells{{{U'╔'}, {U'←'}, {U'•'}, {U'Я'}}};
    terminal.WriteCells(0, 1, cells);
    terminal.SetCursor(2, 1, CursorShape::Block);
    // The dump keeps the Unicode glyph of each cell, so the last one survives here although
    // RowText below has to replace it.
    EXPECT_EQ(terminal.Dump(), "  0|    |\n  1|\u2554\u2190\u2022\u042F|\ncursor (2, 1) block\n");
    EXPECT_EQ(terminal.RowText(1), "\xC9\x1B\x07?"); // 437 has no Я
}

TEST(HeadlessTerminal, InputComesInOrderStampedWithTheClockAndThenCloses)
{
    HeadlessTerminal terminal;
    terminal.SetNow(1000);
    terminal.PushKey(kbShiftF2, kbLeftShift);
    // Events take the time at which they are pushed, not read: the key keeps 1000 although the
    // clock stands at 1030 before anything is read.
    terminal.Advance(30);
    terminal.PushMouse(MouseAction::Press, 5, 6, mbLeftButton);
    terminal.PushText("a\x01");
    EXPECT_FALSE(terminal.InputClosed());

    auto key = terminal.ReadInput(-1);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->keyCode, kbShiftF2);
    EXPECT_EQ(key->shiftState, kbLeftShift);
    EXPECT_EQ(key->timeMs, 1000u);

    auto mouse = terminal.ReadInput(-1);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->kind, InputKind::Mouse);
    EXPECT_EQ(mouse->x, 5);
    EXPECT_EQ(mouse->y, 6);
    EXPECT_EQ(mouse->buttons, mbLeftButton);
    EXPECT_EQ(mouse->timeMs, 1030u);

    // PushText makes one key event per character, with the scan code in the high byte and the
    // character in the low one: 0x1E and 0x61 for 'a'. The control byte 0x01 comes back as Ctrl+A
    // with the Ctrl shift state set.
    EXPECT_EQ(terminal.ReadInput(-1)->keyCode, 0x1E61);
    auto ctrlA = terminal.ReadInput(-1);
    EXPECT_EQ(ctrlA->keyCode, kbCtrlA);
    EXPECT_EQ(ctrlA->shiftState, kbCtrlShift);

    EXPECT_TRUE(terminal.InputClosed());
    EXPECT_FALSE(terminal.ReadInput(50));
    // The clock stood at 1030, and the empty read adds its whole timeout of 50.
    EXPECT_EQ(terminal.NowMs(), 1080u);  // waiting with an empty queue lets the time pass
}

TEST(HeadlessTerminal, RawBytesGoThroughTheDecoderAsOneBurst)
{
    HeadlessTerminal terminal;
    // The last Esc has nothing after it in the burst, so it comes out as the Esc key without any
    // wait, even with a read timeout of 0.
    terminal.PushBytes("\x1b[1;5R\x1bx\xc3\xa9\x1b");
    const std::array<uint16_t, 4> expected{kbCtrlF3, kbAltX, 0x0082, kbEsc};
    for (uint16_t code : expected) {
        auto event = terminal.ReadInput(0);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->keyCode, code);
    }
    EXPECT_TRUE(terminal.InputClosed());

    terminal.PushBytes("\x1b[<0;3;4M");
    terminal.PushBytes("\x1b[<32;5;4M");  // a drag in a later burst still knows the button is down
    terminal.ReadInput(0);
    auto drag = terminal.ReadInput(0);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->mouseAction, MouseAction::Move);
    EXPECT_EQ(drag->buttons, mbLeftButton);
    // Reports count columns from 1, so 5 becomes 4.
    EXPECT_EQ(drag->x, 4);
}

TEST(HeadlessTerminal, ResizeTakesEffectWhenTheEventIsRead)
{
    HeadlessTerminal terminal(80, 25);
    const std::array<ScreenCell, 1> cell{{{'x', 0x70}}};
    terminal.WriteCells(79, 24, cell);
    terminal.WriteCells(3, 2, cell);
    terminal.PushResize(100, 30);
    // Pushing only queues the resize. Code under test goes on seeing the old size until it reads
    // the event.
    EXPECT_EQ(terminal.Width(), 80);

    auto event = terminal.ReadInput(-1);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, InputKind::Resize);
    EXPECT_EQ(terminal.Width(), 100);
    EXPECT_EQ(terminal.Height(), 30);
    EXPECT_EQ(terminal.CharAt(3, 2), 'x');   // kept where it was
    // Cells must be carried over by row and column. In a flat copy this one, at index 24 * 80 + 79
    // = 1999, would turn up at column 99 of row 19 once rows are 100 wide.
    EXPECT_EQ(terminal.CharAt(79, 24), 'x');
    EXPECT_EQ(terminal.CharAt(99, 29), ' ');
}
