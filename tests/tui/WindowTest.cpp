// Windows on the desktop: frame drawing, close and zoom icons, moving and resizing by mouse and
// keyboard, window order, tiling and cascading, hiding.
#include "TestApp.h"

#include "tui/TWindow.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

#include <gtest/gtest.h>

namespace {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : app(term) {}

    TWindow* Open(const TRect& bounds, const std::string& title, int number)
    {
        auto window = std::make_unique<TWindow>(bounds, title, number);
        // Tiling and cascading arrange windows with this option, so the test for them depends on
        // it.
        window->options |= ofTileable;
        return TProgram::deskTop->Insert(std::move(window));
    }
    // Only queues the events; they are handled when the test calls app.Run(). With twice set, two
    // presses follow each other at the same place and count as a double click.
    void Click(int x, int y, bool twice = false)
    {
        for (int i = 0; i < (twice ? 2 : 1); ++i) {
            term.PushMouse(MouseAction::Press, x, y, mbLeftButton);
            term.PushMouse(MouseAction::Release, x, y, 0);
        }
    }
    // Takes screen coordinates, which are one row larger than the desktop coordinates of the
    // window bounds because of the menu bar.
    void Drag(TPoint from, TPoint to)
    {
        term.PushMouse(MouseAction::Press, from.x, from.y, mbLeftButton);
        term.PushMouse(MouseAction::Move, to.x, to.y, mbLeftButton);
        term.PushMouse(MouseAction::Release, to.x, to.y, 0);
    }
    // Gives the raw character codes as bytes, so that frame characters can be compared with \x
    // escapes.
    std::string Cells(int x, int y, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text.push_back(static_cast<char>(term.CharAt(x + i, y)));
        return text;
    }

    // Has to come before app, which draws on it from its constructor on.
    HeadlessTerminal term;
    TestApp app;
};

// The front window covers columns 5 to 44 from screen row 3. Its title with blanks is 7 cells, so
// it starts at 5 + (40 - 7) / 2 = 21. The number and the zoom icon are placed from the right edge.
TEST_F(WindowTest, TheActiveWindowHasADoubleFrameWithIconsAndTheOthersASingleOne)
{
    TWindow* back = Open(TRect(0, 0, 30, 8), "Back", 2);
    TWindow* front = Open(TRect(5, 2, 45, 12), "Hello", 1); // screen rows 3..12
    EXPECT_TRUE(front->GetState(sfActive));
    EXPECT_FALSE(back->GetState(sfActive));

    EXPECT_EQ(Cells(5, 3, 5), "\xC9\xCD[\xFE]");
    EXPECT_EQ(Cells(21, 3, 7), " Hello ");
    EXPECT_EQ(Cells(38, 3, 7), "1\xCD[\x18]\xCD\xBB");
    EXPECT_EQ(Cells(43, 12, 2), "\xC4\xD9"); // resize corner
    EXPECT_EQ(term.AttrAt(5, 3), 0x1F);      // active frame, blue window
    EXPECT_EQ(term.AttrAt(8, 3), 0x1A);      // icon
    EXPECT_EQ(term.AttrAt(10, 5), 0x1F);     // interior blanks in the frame colour

    EXPECT_EQ(Cells(0, 1, 5), "\xDA\xC4\xC4\xC4\xC4"); // back: single lines, no close icon
    EXPECT_EQ(term.AttrAt(0, 1), 0x17);
    EXPECT_EQ(Cells(12, 1, 6), " Back ");

    // Shadow: two columns to the right from the second row, one row below from the third column.
    EXPECT_EQ(term.AttrAt(45, 4), 0x08);
    EXPECT_EQ(term.AttrAt(46, 4), 0x08);
    EXPECT_NE(term.AttrAt(45, 3), 0x08);
    EXPECT_EQ(term.AttrAt(7, 13), 0x08);
    EXPECT_NE(term.AttrAt(6, 13), 0x08);
}

// The desktop's background is a subview too, so 2 means that the window is still there and 1 that
// it has gone.
TEST_F(WindowTest, TheCloseIconClosesTheWindowOnRelease)
{
    Open(TRect(5, 2, 45, 12), "Hello", 1);
    term.PushMouse(MouseAction::Press, 8, 3, mbLeftButton);
    term.PushMouse(MouseAction::Release, 20, 3, 0); // released off the icon: nothing
    app.Run();
    EXPECT_EQ(TProgram::deskTop->Subviews().size(), 2u);
    Click(8, 3);
    app.Run();
    EXPECT_EQ(TProgram::deskTop->Subviews().size(), 1u);
}

// The strip starts on screen row 18. A press on row 20 is taken by no view and reaches the
// application, but one on row 18 is on the top line and is taken as the start of a move.
TEST_F(WindowTest, PressesInsideAWindowThatNoViewTakesReachTheApplication)
{
    auto strip = std::make_unique<TWindow>(TRect(0, 17, 80, 25), "Strip", wnNoNumber);
    // Without these options a click does not make the strip the current window, which the last
    // check relies on.
    strip->options &= static_cast<uint16_t>(~(ofSelectable | ofTopSelect));
    TWindow* window = TProgram::deskTop->Insert(std::move(strip));
    Click(30, 20);
    Click(30, 18); // the top line: a drag that goes nowhere
    app.Run();
    EXPECT_EQ(app.presses, (std::vector<TPoint>{{30, 20}}));
    EXPECT_NE(TProgram::deskTop->Current(), window);
}

// The end of the title is kept because it tells windows apart. At 30 columns the frame has 18
// cells for it, so even the "o" of "orders" is lost; with a blank on each side it fills 20 cells
// from column 5.
TEST_F(WindowTest, ATitleTooLongForTheFrameKeepsItsEnd)
{
    TWindow* window = Open(TRect(0, 0, 30, 8), "/home/ada/tables/orders.dbf Record 7", wnNoNumber);
    EXPECT_EQ(window->GetTitle(40), "/home/ada/tables/orders.dbf Record 7");
    EXPECT_EQ(window->GetTitle(19), "orders.dbf Record 7");
    EXPECT_EQ(window->GetTitle(0), "");
    // The frame leaves its width less 12 cells for the title, centred.
    EXPECT_EQ(Cells(5, 1, 20), " rders.dbf Record 7 ");
}

// The icon lies four columns in from the right edge: 45 - 4 = 41 at first, and 80 - 4 = 76 once
// the window fills the desktop. The title line is then on screen row 1, where the double click
// goes.
TEST_F(WindowTest, TheZoomIconAndADoubleClickOnTheTitleZoomAndRestore)
{
    TWindow* window = Open(TRect(5, 2, 45, 12), "Hello", 1);
    Click(41, 3);
    app.Run();
    EXPECT_EQ(window->GetBounds(), TProgram::deskTop->GetExtent());
    EXPECT_EQ(term.CharAt(76, 1), 0x12); // the icon now offers to restore
    Click(30, 1, true);
    app.Run();
    EXPECT_EQ(window->GetBounds(), TRect(5, 2, 45, 12));
}

// The window moves by the distance of the mouse: 10 right and 5 down. The second drag goes 8 rows
// up from desktop row 7, which would give -1, and the window is held at 0.
TEST_F(WindowTest, DraggingTheTopLineMovesTheWindowButNotAboveTheDesktop)
{
    TWindow* window = Open(TRect(5, 2, 45, 12), "Hello", 1);
    Drag({20, 3}, {30, 8});
    app.Run();
    EXPECT_EQ(window->GetBounds(), TRect(15, 7, 55, 17));
    EXPECT_EQ(term.CharAt(15, 8), 0xC9);
    Drag({30, 8}, {30, 0});
    app.Run();
    EXPECT_EQ(window->origin, (TPoint{15, 0}));
}

// The first drag adds 10 columns and 5 rows to 40 by 10. The second would leave 2 by 2 cells, so
// minimumSize applies instead.
TEST_F(WindowTest, DraggingTheCornerResizesWithinTheSizeLimits)
{
    TWindow* window = Open(TRect(5, 2, 45, 12), "Hello", 1);
    Drag({44, 12}, {54, 17});
    app.Run();
    EXPECT_EQ(window->size, (TPoint{50, 15}));
    Drag({54, 17}, {6, 4});
    app.Run();
    EXPECT_EQ(window->size, window->minimumSize);
}

// Each case starts from where the one before left the window. The first moves it by 2 and 1 and
// then widens it by 1, Esc in the second undoes both of its steps, and the third goes to the
// corner with the size kept at 41 by 10.
TEST_F(WindowTest, TheResizeCommandMovesWithArrowsAndResizesWithShiftArrows)
{
    TWindow* window = Open(TRect(5, 2, 45, 12), "Hello", 1);
    struct Case {
        std::vector<std::pair<uint16_t, uint16_t>> keys;
        TRect expected;
    };
    const std::vector<Case> cases{
        {{{kbRight, 0}, {kbRight, 0}, {kbDown, 0}, {kbRight, kbShift}, {kbEnter, 0}}, TRect(7, 3, 48, 13)},
        {{{kbLeft, 0}, {kbUp, kbLeftShift}, {kbEsc, 0}}, TRect(7, 3, 48, 13)},
        {{{kbHome, 0}, {kbPgUp, 0}, {kbEnter, 0}}, TRect(0, 0, 41, 10)},
    };
    for (const Case& c : cases) {
        // The keys must be queued beforehand, because the command reads them itself and returns
        // from HandleEvent only when the move is over.
        for (auto [key, shift] : c.keys)
            term.PushKey(key, shift);
        TEvent command = TEvent::Command(cmResize);
        window->HandleEvent(command);
        EXPECT_EQ(window->GetBounds(), c.expected);
        EXPECT_FALSE(window->GetState(sfDragging));
    }
}

// From C in front, next gives B, A and then C again, as if the front window went to the back each
// time; previous runs the other way, to A and B. The hidden window is passed over in both
// directions.
TEST_F(WindowTest, NextAndPreviousCycleThroughTheVisibleWindows)
{
    TWindow* a = Open(TRect(0, 0, 30, 8), "A", 1);
    TWindow* b = Open(TRect(2, 2, 32, 10), "B", 2);
    TWindow* hidden = Open(TRect(3, 3, 33, 11), "H", 3);
    TWindow* c = Open(TRect(4, 4, 34, 12), "C", 4);
    hidden->Hide();
    ASSERT_EQ(TProgram::deskTop->Current(), c);

    std::vector<TWindow*> fronts;
    for (uint16_t command : {cmNext, cmNext, cmNext, cmPrev, cmPrev}) {
        term.PushKey('x');
        TEvent event = TEvent::Command(command);
        app.HandleEvent(event);
        fronts.push_back(static_cast<TWindow*>(TProgram::deskTop->Current()));
        // The window made current must also be the frontmost one, not merely have the focus.
        EXPECT_EQ(TProgram::deskTop->First(), TProgram::deskTop->Current());
    }
    EXPECT_EQ(fronts, (std::vector<TWindow*>{b, a, c, a, b}));
}

// B is current but may only be moved, so neither command changes anything. A zoom addressed to A
// is ignored as well while A is not current; once A is selected by its number, the same event
// zooms it.
TEST_F(WindowTest, WindowCommandsActOnlyWhereTheyApply)
{
    TWindow* a = Open(TRect(0, 0, 30, 8), "A", 1);
    TWindow* b = Open(TRect(2, 2, 32, 10), "B", 2);
    b->flags = wfMove; // no close, no zoom
    struct Case {
        TEvent event;
        TRect aBounds;
        size_t views;
    };
    const std::vector<Case> cases{
        {TEvent::Command(cmZoom), TRect(0, 0, 30, 8), 3},      // the current window cannot zoom
        {TEvent::Command(cmClose), TRect(0, 0, 30, 8), 3},     // nor close
        {TEvent::Command(cmZoom, a), TRect(0, 0, 30, 8), 3},   // aimed at a, but a is not current
    };
    for (const Case& c : cases) {
        // A copy, since the cases are const and handling an event may clear it.
        TEvent event = c.event;
        app.HandleEvent(event);
        EXPECT_EQ(a->GetBounds(), c.aBounds);
        EXPECT_EQ(TProgram::deskTop->Subviews().size(), c.views);
    }
    TEvent select = TEvent::Broadcast(cmSelectWindowNum);
    select.message.infoInt = 1;
    app.HandleEvent(select);
    EXPECT_EQ(TProgram::deskTop->Current(), a);
    TEvent zoom = TEvent::Command(cmZoom, a);
    app.HandleEvent(zoom);
    EXPECT_EQ(a->GetBounds(), TProgram::deskTop->GetExtent());
}

// The desktop is 80 by 23. C gets the left half, and B and A share the right one with 11 and 12
// rows. Cascading begins with the rearmost window: each one nearer the front starts one cell
// further in, and all reach to the bottom right corner.
TEST_F(WindowTest, TileAndCascadeArrangeTheTileableWindows)
{
    TWindow* a = Open(TRect(0, 0, 30, 8), "A", 1);
    TWindow* b = Open(TRect(2, 2, 32, 10), "B", 2);
    TWindow* c = Open(TRect(4, 4, 34, 12), "C", 3);
    TEvent tile = TEvent::Command(cmTile);
    app.HandleEvent(tile);
    EXPECT_EQ(c->GetBounds(), TRect(0, 0, 40, 23)); // the front window takes the first place
    EXPECT_EQ(b->GetBounds(), TRect(40, 0, 80, 11));
    EXPECT_EQ(a->GetBounds(), TRect(40, 11, 80, 23));

    TEvent cascade = TEvent::Command(cmCascade);
    app.HandleEvent(cascade);
    EXPECT_EQ(a->GetBounds(), TRect(0, 0, 80, 23));
    EXPECT_EQ(b->GetBounds(), TRect(1, 1, 80, 23));
    EXPECT_EQ(c->GetBounds(), TRect(2, 2, 80, 23));
}

// Showing the window again does not make it active: its corner is drawn with a single line until
// Select is called.
TEST_F(WindowTest, HidingTheActiveWindowActivatesTheOneBehindIt)
{
    TWindow* back = Open(TRect(0, 0, 30, 8), "Back", 1);
    TWindow* front = Open(TRect(5, 2, 45, 12), "Front", 2);
    front->Hide();
    EXPECT_EQ(TProgram::deskTop->Current(), back);
    EXPECT_TRUE(back->GetState(sfActive));
    // Column 40 lies outside the back window, which ends at column 29, so the desktop pattern is
    // what must appear here.
    EXPECT_EQ(term.CharAt(40, 5), 0xB0); // the desktop shows where it was
    front->Show();
    EXPECT_EQ(term.CharAt(44, 3), 0xBF); // back again, not active
    front->Select();
    EXPECT_TRUE(front->GetState(sfActive));
}

} // namespace
