// History buttons: recording the line's text and choosing an earlier one from the drop-down list.
#include "ControlsFixture.h"

#include "tui/controls/TButton.h"
#include "tui/controls/THistory.h"
#include "tui/controls/THistoryList.h"
#include "tui/controls/THistoryWindow.h"
#include "tui/controls/TInputLine.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

namespace {

// The find dialog's layout: a text line with history list 10, OK and Cancel.
struct FindDialog {
    // The line has to be inserted before the history button, because the button is given a pointer
    // to it.
    FindDialog()
    {
        dialog = std::make_unique<TDialog>(TRect(20, 5, 58, 17), "Find");
        line = dialog->Insert(std::make_unique<TInputLine>(TRect(3, 3, 32, 4), 80));
        history = dialog->Insert(std::make_unique<THistory>(TRect(32, 3, 35, 4), line, 10));
        dialog->Insert(std::make_unique<TButton>(TRect(14, 9, 24, 11), "O~K~", cmOK, bfDefault));
        dialog->Insert(std::make_unique<TButton>(TRect(26, 9, 36, 11), "Cancel", cmCancel, bfNormal));
        // Queued text goes to the focused control, so the line takes the focus once all the
        // controls are in.
        line->Select();
    }
    // Owns the controls. The two plain pointers below stay usable after the dialog is moved into
    // Show, for as long as the dialog lives.
    std::unique_ptr<TDialog> dialog;
    TInputLine* line;
    THistory* history;
};

class HistoryTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ClearHistory();
    }
    void TearDown() override
    {
        ClearHistory();
        ControlsTest::TearDown();
    }
};

TEST_F(HistoryTest, TheTextIsRecordedWhenTheDialogEndsOrTheFocusLeavesTheLine)
{
    {
        // Each block builds its own dialog, so list 10 is all that carries over from one to the
        // next.
        FindDialog page;
        terminal.PushText("smith");
        terminal.PushKey(kbEnter);
        EXPECT_EQ(Run(*page.dialog), cmOK);
    }
    {
        FindDialog page;
        terminal.PushText("jones");
        // Leaving the line records "jones" before Esc cancels the dialog, so a cancelled dialog
        // can still add an entry.
        terminal.PushKey(kbTab);
        terminal.PushKey(kbEsc);
        EXPECT_EQ(Run(*page.dialog), cmCancel);
    }
    {
        FindDialog page;
        terminal.PushText("   ");
        terminal.PushKey(kbEnter);
        Run(*page.dialog);
    }
    ASSERT_EQ(HistoryCount(10), 2u) << "blank texts are not kept";
    EXPECT_EQ(HistoryStr(10, 0), "jones");
    EXPECT_EQ(HistoryStr(10, 1), "smith");
}

TEST_F(HistoryTest, DownOpensTheListAndEnterTakesTheChosenText)
{
    // With "new" recorded the list reads "new", "older", "oldest". The first Down opens it on
    // "new" and the next two step down to "oldest".
    HistoryAdd(10, "oldest");
    HistoryAdd(10, "older");
    FindDialog page;
    terminal.PushText("new");
    terminal.PushKey(kbDown); // records "new" and opens the list with it on top
    terminal.PushKey(kbDown);
    terminal.PushKey(kbDown);
    terminal.PushKey(kbEnter); // takes "oldest"; the list closes
    terminal.PushKey(kbEnter); // and the dialog's default button is pressed
    EXPECT_EQ(Run(*page.dialog), cmOK);
    EXPECT_EQ(page.line->Text(), "oldest");
    // The chosen text is recorded again when the dialog ends, and as a repeat it moves to the
    // front, which pushes "new" to the second place.
    EXPECT_EQ(HistoryStr(10, 0), "oldest");
    EXPECT_EQ(HistoryStr(10, 1), "new");
}

TEST_F(HistoryTest, ClickOpensTheListAndEscLeavesTheText)
{
    HistoryAdd(10, "earlier");
    FindDialog page;
    // Show takes over the dialog and page.dialog is empty from here on, hence the separate
    // pointer.
    TDialog* dialog = Show(std::move(page.dialog));
    const TPoint button = ScreenOf(*page.history);
    EXPECT_EQ(Cells(button.x, button.y, 3), "\xDE\x19\xDD");
    EXPECT_EQ(terminal.AttrAt(button.x + 1, button.y), DialogColour(22));

    page.line->SetText("typed");
    // The keys are queued before the press is sent, because the drop-down list reads them while
    // HandleEvent is still running.
    terminal.PushKey(kbDown);
    terminal.PushKey(kbEsc);
    TEvent press;
    press.what = evMouseDown;
    press.mouse.where = button;
    press.mouse.buttons = mbLeftButton;
    dialog->HandleEvent(press);
    EXPECT_EQ(page.line->Text(), "typed");
    // Opening the list has recorded the text, although Esc then took nothing from it.
    EXPECT_EQ(HistoryStr(10, 0), "typed");
}

TEST_F(HistoryTest, TheWindowListsNewestFirstWithTheFocusedEntryLit)
{
    HistoryAdd(10, "first");
    HistoryAdd(10, "second");
    // Inside its dialog, as the history button runs it, so the colours map through the dialog's.
    FindDialog page;
    auto* shown = page.dialog->Insert(std::make_unique<THistoryWindow>(TRect(2, 2, 22, 7), 10));
    Show(std::move(page.dialog));
    // One cell in from the corner, past the window's frame.
    const TPoint inside = ScreenOf(*shown, {1, 1});
    EXPECT_EQ(Cells(inside.x, inside.y, 8), " second ");
    EXPECT_EQ(Cells(inside.x, inside.y + 1, 8), " first  ");
    EXPECT_EQ(terminal.AttrAt(inside.x + 1, inside.y), DialogColour(20));
    EXPECT_EQ(terminal.AttrAt(inside.x + 1, inside.y + 1), DialogColour(19));
    // Nothing has been pressed, so the selection is the newest entry, the one focused at the
    // start.
    EXPECT_EQ(shown->Selection(), "second");
}

} // namespace
