// The status line: shown and hidden keys, greyed items, clicks.
#include "SampleCommands.h"
#include "TestApp.h"

#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

#include <gtest/gtest.h>

namespace {

class StatusLineTest : public ::testing::Test {
protected:
    // The hidden items stand after each shown one, so the drawing test can tell that they take up
    // no room.
    StatusLineTest()
        : app(term, {}, {{"~F2~ NextRec", kbF2, cmSampleNext}, {"", kbAltX, cmQuit}, {"~F3~ PrevRec", kbF3, cmSamplePrev},
                         {"", kbF10, cmClose}})
    {
    }
    // Clears the list first, so the result holds the commands of this run alone and the method can
    // be called repeatedly.
    std::vector<uint16_t> Run()
    {
        app.commands.clear();
        app.Run();
        return app.commands;
    }

    HeadlessTerminal term;
    TestApp app;
};

// Each shown item has a blank on either side: F2 starts in column 1, its text in column 4, and F3
// in column 13 after two blanks.
TEST_F(StatusLineTest, ShownItemsAreDrawnSideBySideAndHiddenOnesNotAtAll)
{
    EXPECT_EQ(Row(term, 24), " F2 NextRec  F3 PrevRec");
    EXPECT_EQ(term.AttrAt(1, 24), 0x74); // hot part
    EXPECT_EQ(term.AttrAt(4, 24), 0x70);
    EXPECT_EQ(term.AttrAt(13, 24), 0x74);
}

// F3 yields no command, while F2 still does. Column 13 is the hot part of the greyed item and
// column 16 its plain text; both take 0x78, so the hot colour goes as well.
TEST_F(StatusLineTest, DisabledItemsAreGreyedOnceTheLoopGoesIdleAndTheirKeysDoNothing)
{
    TView::DisableCommand(cmSamplePrev);
    term.PushKey(kbF3);
    term.PushKey(kbF2);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmSampleNext}));
    EXPECT_EQ(term.AttrAt(13, 24), 0x78);
    EXPECT_EQ(term.AttrAt(16, 24), 0x78);
    EXPECT_EQ(term.AttrAt(1, 24), 0x74);
}

// F10's command finds no window to close and reaches the application. Alt-X ends the run before F2
// is read, so cmSampleNext is missing from the list.
TEST_F(StatusLineTest, HiddenKeysWork)
{
    term.PushKey(kbF10);
    term.PushKey(kbAltX);
    term.PushKey(kbF2);
    EXPECT_EQ(Run(), (std::vector<uint16_t>{cmClose}));
    EXPECT_EQ(app.endState, cmQuit);
}

// The press and the release may be over different items, and the place of the release decides:
// pressing at column 3 and letting go at 15 gives cmSamplePrev.
TEST_F(StatusLineTest, AClickIssuesTheCommandOfTheItemUnderTheRelease)
{
    struct Case {
        int pressX;
        int releaseX;
        int releaseY;
        std::vector<uint16_t> commands;
    };
    const std::vector<Case> cases{
        {3, 3, 24, {cmSampleNext}},
        {3, 15, 24, {cmSamplePrev}},
        {3, 30, 24, {}},  // released past the items
        {3, 3, 10, {}},   // released off the line
        {16, 16, 24, {}}, // greyed
    };
    TView::DisableCommand(cmSamplePrev);
    for (const Case& c : cases) {
        // Puts both columns into one number for a failure message: 315 means pressed at 3 and
        // released at 15.
        SCOPED_TRACE(c.pressX * 100 + c.releaseX);
        // The command's state carries over from one case to the next, so it is set anew each time;
        // the case that presses column 16 is the one that needs it disabled.
        if (c.pressX == 16)
            TView::DisableCommand(cmSamplePrev);
        else
            TView::EnableCommand(cmSamplePrev);
        term.PushMouse(MouseAction::Press, c.pressX, 24, mbLeftButton);
        term.PushMouse(MouseAction::Move, c.releaseX, c.releaseY, mbLeftButton);
        term.PushMouse(MouseAction::Release, c.releaseX, c.releaseY, 0);
        EXPECT_EQ(Run(), c.commands);
    }
}

} // namespace
