// Scroll bars: the thumb's place, arrows, page areas, the thumb, keys, the wheel and auto-repeat.
#include "ForwardingTerminal.h"
#include "Probe.h"
#include "TestApp.h"

#include "tui/TScrollBar.h"
#include "tui/TWindow.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

#include <gtest/gtest.h>

namespace {

// Lets the given number of limited waits run out (time passes) before input comes again.
class SlowTerminal : public ForwardingTerminal {
public:
    SlowTerminal() : ForwardingTerminal(headless) {}
    std::optional<InputEvent> ReadInput(int timeoutMs) override
    {
        // An unlimited wait goes straight through, since it cannot run out. In these tests that
        // means timeouts are used up only while a button is held, after the press has been read.
        if (timeoutMs >= 0 && timeoutsLeft > 0) {
            --timeoutsLeft;
            // The clock has to move by the time waited, or a repeat that depends on it would not
            // come due.
            inner.Advance(static_cast<uint32_t>(timeoutMs));
            return std::nullopt;
        }
        return inner.ReadInput(timeoutMs);
    }

    int timeoutsLeft = 0;

private:
    HeadlessTerminal headless;
};

// A window 20 wide and 12 high at the desktop's top left (screen row 1), with a bar on its right
// edge (screen column 19, rows 2..11) going from 0 to 100.
class ScrollBarTest : public ::testing::Test {
protected:
    ScrollBarTest() : app(term)
    {
        // Inserted into the desktop, which owns the window from here on; the three pointers kept
        // by the fixture are for looking only.
        window = TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 20, 12), "W", 1));
        probe = window->Insert(std::make_unique<Probe>(TRect(1, 1, 18, 11), "probe", log));
        probe->broadcastWatched = cmScrollBarChanged;
        bar = window->StandardScrollBar(sbVertical | sbHandleKeyboard);
        // Value 50, range 0 to 100, page step 10, arrow step 1. The expected values in the tests
        // follow from these.
        bar->SetParams(50, 0, 100, 10, 1);
        // Drops what the setup itself logged, so that each test starts with an empty list.
        log.entries.clear();
    }
    void Click(int y)
    {
        term.inner.PushMouse(MouseAction::Press, 19, y, mbLeftButton);
        term.inner.PushMouse(MouseAction::Release, 19, y, 0);
    }
    // Finds the thumb by its character on the screen, not from the bar's fields; -1 means that
    // none is drawn.
    int ThumbRow()
    {
        for (int y = 2; y <= 11; ++y)
            if (term.inner.CharAt(19, y) == 0xFE)
                return y;
        return -1;
    }

    SlowTerminal term;
    TestApp app;
    EventLog log;
    TWindow* window = nullptr;
    Probe* probe = nullptr;
    TScrollBar* bar = nullptr;
};

// The thumb has the eight rows 3 to 10 between the arrows, so 100 units spread over 7 steps. Value
// 50 lies 3.5 steps down, which rounds to 4 and gives row 7. -5 and 500 land on the end rows.
TEST_F(ScrollBarTest, TheThumbStandsForTheValueBetweenTheArrows)
{
    EXPECT_EQ(term.inner.CharAt(19, 2), 0x1E);
    EXPECT_EQ(term.inner.CharAt(19, 11), 0x1F);
    EXPECT_EQ(term.inner.AttrAt(19, 2), 0x31);
    for (auto [value, row] : {std::pair{0, 3}, {100, 10}, {50, 7}, {-5, 3}, {500, 10}}) {
        bar->SetValue(value);
        EXPECT_EQ(ThumbRow(), row) << "value " << value;
    }
    EXPECT_EQ(bar->value, 100); // kept within the range
}

// With the value at 50 the thumb is on row 7. Rows 2 and 11 are the arrows and step by 1; row 4
// lies above the thumb and row 9 below it, and they step by 10.
TEST_F(ScrollBarTest, ArrowsAndPageAreasStepTheValueAndTellTheOwner)
{
    struct Case {
        int row;
        int expected;
    };
    for (Case c : {Case{2, 49}, Case{11, 51}, Case{4, 40}, Case{9, 60}}) {
        bar->SetValue(50);
        // Setting the value back to 50 can broadcast too, so the log is cleared after it and
        // before the click.
        log.entries.clear();
        Click(c.row);
        app.Run();
        EXPECT_EQ(bar->value, c.expected) << "row " << c.row;
        EXPECT_EQ(log.entries, (std::vector<std::string>{"probe:bc"}));
    }
}

// Row 30 is far below the bar and counts as its end, 100. From there the thumb is taken on row 10
// and moved to row 4, one step of seven from the top: 100 / 7 gives 14.
TEST_F(ScrollBarTest, DraggingTheThumbSetsTheValueFromItsPlace)
{
    term.inner.PushMouse(MouseAction::Press, 19, 7, mbLeftButton);
    term.inner.PushMouse(MouseAction::Move, 19, 30, mbLeftButton);
    term.inner.PushMouse(MouseAction::Release, 19, 30, 0);
    app.Run();
    EXPECT_EQ(bar->value, 100);
    term.inner.PushMouse(MouseAction::Press, 19, 10, mbLeftButton);
    term.inner.PushMouse(MouseAction::Move, 19, 4, mbLeftButton);
    term.inner.PushMouse(MouseAction::Release, 19, 4, 0);
    app.Run();
    EXPECT_EQ(bar->value, 14);
}

// The values build on each other: 50, 51, 61, 60, 100, 0. The focused probe does not consume the
// keys, so they come to the bar afterwards.
TEST_F(ScrollBarTest, KeysTheFocusedViewLeavesMoveABarThatHandlesTheKeyboard)
{
    for (auto [key, expected] : {std::pair{kbDown, 51}, {kbPgDn, 61}, {kbUp, 60}, {kbCtrlPgDn, 100}, {kbHome, 0}}) {
        term.inner.PushKey(key);
        app.Run();
        EXPECT_EQ(bar->value, expected) << "key " << key;
    }
    // Without this option the bar is no longer offered the leftover keys, and Down leaves it at 0.
    bar->options &= static_cast<uint16_t>(~ofPostProcess);
    term.inner.PushKey(kbDown);
    app.Run();
    EXPECT_EQ(bar->value, 0);
}

// The pointer is over the probe, not the bar; three arrow steps of 1 take 50 to 53.
TEST_F(ScrollBarTest, TheWheelOverTheWindowScrollsThreeSteps)
{
    term.inner.PushMouse(MouseAction::WheelDown, 5, 5, 0);
    app.Run();
    EXPECT_EQ(bar->value, 53);
}

// The press itself steps to 51 and the three timeouts to 52, 53 and 54. The clock shows 400 + 50 +
// 50 = 500 ms. The release is already queued but is read only when no timeouts are left.
TEST_F(ScrollBarTest, HoldingAnArrowRepeatsUntilTheRelease)
{
    term.inner.PushMouse(MouseAction::Press, 19, 11, mbLeftButton);
    term.inner.PushMouse(MouseAction::Release, 19, 11, 0);
    term.timeoutsLeft = 3; // the first repeat after 400 ms, then two more 50 ms apart
    app.Run();
    EXPECT_EQ(bar->value, 54);
    EXPECT_EQ(term.inner.NowMs(), 500u);
}

} // namespace
