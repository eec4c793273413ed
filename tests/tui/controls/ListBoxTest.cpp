// The list box over a sorted collection: keys, mouse, the scroll bar both ways, drawing, data record.
#include "ControlsFixture.h"

#include "tui/TScrollBar.h"
#include "tui/controls/TButton.h"
#include "tui/controls/TListBox.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

#include <cstdint>
#include <vector>

namespace {

// The table selector's layout: a list of 8 rows with its bar, and Ok.
struct ListDialog {
    // The bar goes in before the list, which is given a pointer to it. Both cover the same eight
    // rows.
    explicit ListDialog(int count)
    {
        dialog = std::make_unique<TDialog>(TRect(10, 3, 60, 14), "Dbf Selector");
        bar = dialog->Insert(std::make_unique<TScrollBar>(TRect(20, 1, 21, 9)));
        list = dialog->Insert(std::make_unique<TListBox>(TRect(4, 1, 20, 9), 1, bar));
        auto names = std::make_unique<TStringCollection>(50, 10);
        // Names go in from the highest number down, so a correct order on screen must come from
        // the collection's sorting. The three-digit numbers make byte order the same as number
        // order: index 0 is T101.DBF.
        for (int i = count; i >= 1; --i)
            names->Insert("T" + std::to_string(100 + i) + ".DBF");
        // The list takes over the collection.
        list->NewList(std::move(names));
        dialog->Insert(std::make_unique<TButton>(TRect(25, 2, 35, 4), "~O~k", cmOK, bfDefault));
        // Focus goes to the list, not the button, so the queued keys move through the entries.
        list->Select();
    }
    std::unique_ptr<TDialog> dialog;
    TScrollBar* bar;
    TListBox* list;
};

class ListBoxTest : public ControlsTest {};

TEST_F(ListBoxTest, KeysMoveTheFocusAndScroll)
{
    // The focused index and the top item are kept apart: the first moves with each key, the second
    // only when the focus would leave the view.
    struct Case {
        const char* what;
        std::vector<uint16_t> keys;
        int focused;
        int top;
    };
    // With 20 entries in 8 rows the top item can be at most 12. PgDn moves the focus by 8 but
    // scrolls only as far as needed, so from 0 it gives focus 8 and top 8 - 7 = 1. PgUp from the
    // end goes from 19 to 11, which lies above top 12, so the top becomes 11 too.
    const Case cases[] = {
        {"Down", {kbDown, kbDown}, 2, 0},
        {"Up stops at the first", {kbDown, kbUp, kbUp}, 0, 0},
        {"Down past the last row scrolls by one", {kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown, kbDown}, 8, 1},
        {"PgDn moves a page", {kbPgDn}, 8, 1},
        {"End goes to the last", {kbEnd}, 19, 12},
        {"PgDn stops at the last", {kbPgDn, kbPgDn, kbPgDn}, 19, 12},
        {"Home goes back to the first", {kbEnd, kbHome}, 0, 0},
        {"PgUp from the end", {kbEnd, kbPgUp}, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListDialog page(20);
        for (uint16_t key : c.keys)
            terminal.PushKey(key);
        Run(*page.dialog);
        EXPECT_EQ(page.list->Focused(), c.focused);
        EXPECT_EQ(page.list->TopItem(), c.top);
        // The bar follows the focused entry, not the top item.
        EXPECT_EQ(page.bar->value, c.focused);
    }
}

TEST_F(ListBoxTest, ShowsTheSortedNamesWithTheFocusedOneHighlighted)
{
    ListDialog page(20);
    // Focusing index 9 scrolls the top to 9 - 7 = 2, so T103.DBF is in the first row and T110.DBF
    // in the last.
    page.list->FocusItemNum(9);
    Show(std::move(page.dialog));
    const TPoint at = ScreenOf(*page.list);
    EXPECT_EQ(Cells(at.x, at.y, 16), " T103.DBF       ");
    EXPECT_EQ(Cells(at.x, at.y + 7, 16), " T110.DBF       ");
    EXPECT_EQ(terminal.AttrAt(at.x + 1, at.y + 7), DialogColour(27));
    EXPECT_EQ(terminal.AttrAt(at.x + 1, at.y + 6), DialogColour(26));
    // The bar's range ends at the last index, one less than the number of entries.
    EXPECT_EQ(page.bar->maxVal, 19);
    EXPECT_EQ(page.bar->value, 9);
    EXPECT_EQ(page.list->FocusedText(), "T110.DBF");
}

TEST_F(ListBoxTest, ClickingFocusesTheEntryAndTheScrollBarMovesTheList)
{
    ListDialog page(20);
    TDialog* dialog = Show(std::move(page.dialog));
    const TPoint at = ScreenOf(*page.list, {3, 4});
    // The release waits in the queue because the press is tracked until the button comes up. Row 4
    // of the unscrolled list is entry 4.
    terminal.PushMouse(MouseAction::Release, at.x, at.y, 0);
    TEvent press;
    press.what = evMouseDown;
    press.mouse.where = at;
    press.mouse.buttons = mbLeftButton;
    dialog->HandleEvent(press);
    EXPECT_EQ(page.list->Focused(), 4);

    // The bar's down arrow moves the focus on by one.
    const TPoint arrow = ScreenOf(*page.bar, {0, 7});
    // Row 7 is the last cell of the eight-row bar, where its down arrow sits.
    terminal.PushMouse(MouseAction::Release, arrow.x, arrow.y, 0);
    TEvent arrowPress;
    arrowPress.what = evMouseDown;
    arrowPress.mouse.where = arrow;
    arrowPress.mouse.buttons = mbLeftButton;
    dialog->HandleEvent(arrowPress);
    EXPECT_EQ(page.list->Focused(), 5);

    // A value set on the bar moves the list's focus as a key would, and the view follows: 15 - 7 =
    // 8.
    page.bar->SetValue(15);
    EXPECT_EQ(page.list->Focused(), 15);
    EXPECT_EQ(page.list->TopItem(), 8);

    TEvent wheel;
    wheel.what = evMouseWheel;
    wheel.mouse.where = at;
    // The wheel moves the focus, not just the view: one step back from 15 to 14.
    wheel.mouse.wheel = -1;
    dialog->HandleEvent(wheel);
    EXPECT_EQ(page.list->Focused(), 14);
}

TEST_F(ListBoxTest, EnterTakesTheDefaultButtonAndTheRecordIsTheFocusedIndex)
{
    ListDialog page(3);
    terminal.PushKey(kbDown);
    // The list leaves Enter to the dialog, where it presses the default button.
    terminal.PushKey(kbEnter);
    EXPECT_EQ(Run(*page.dialog), cmOK);
    EXPECT_EQ(page.list->FocusedText(), "T102.DBF");

    // Starts at -1, which is no valid index, to show that GetData really writes the record.
    int32_t index = -1;
    page.list->GetData(&index);
    EXPECT_EQ(index, 1);
    // Loading the record moves the focus: the zero-based index 2 is the third name.
    const int32_t last = 2;
    page.list->SetData(&last);
    EXPECT_EQ(page.list->FocusedText(), "T103.DBF");
}

TEST_F(ListBoxTest, DoubleClickOnAnEntryPressesTheDefaultButton)
{
    ListDialog page(3);
    // The second entry, at its place on the screen once the dialog runs on the desktop.
    const TPoint screen = TProgram::deskTop->MakeGlobal(page.dialog->origin + page.list->origin + TPoint{2, 1});
    // Two plain press and release pairs in the same cell are queued without a double-click mark,
    // so the program has to recognise the double click itself.
    for (int i = 0; i < 2; ++i) {
        terminal.PushMouse(MouseAction::Press, screen.x, screen.y, mbLeftButton);
        terminal.PushMouse(MouseAction::Release, screen.x, screen.y, 0);
    }
    EXPECT_EQ(Run(*page.dialog), cmOK);
    EXPECT_EQ(page.list->FocusedText(), "T102.DBF");
}

TEST_F(ListBoxTest, AnEmptyListHasNothingToFocus)
{
    // The list gets an empty collection here, not a missing one. Down and End must leave it
    // without a focused text instead of reaching for an entry.
    ListDialog page(0);
    terminal.PushKey(kbDown);
    terminal.PushKey(kbEnd);
    Run(*page.dialog);
    EXPECT_EQ(page.list->Range(), 0);
    EXPECT_EQ(page.list->FocusedText(), "");
}

} // namespace
