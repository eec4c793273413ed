// Check boxes and radio buttons: drawing, arrows, Space, hot keys and the mouse.
#include "ControlsFixture.h"

#include "tui/controls/TButton.h"
#include "tui/controls/TCheckBoxes.h"
#include "tui/controls/TRadioButtons.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

#include <vector>

namespace {

// A dialog with a button first (so the clusters can be reached by hot key from elsewhere), four
// check boxes in two columns and three radio buttons.
struct ClusterDialog {
    // The raw pointers stay usable after the dialog is moved elsewhere: moving the unique_ptr
    // changes the owner, not the address of the dialog or of the views in it.
    ClusterDialog()
    {
        dialog = std::make_unique<TDialog>(TRect(0, 0, 60, 12), "Options");
        ok = dialog->Insert(std::make_unique<TButton>(TRect(40, 8, 50, 10), "O~K~", cmOK, bfDefault));
        boxes = dialog->Insert(std::make_unique<TCheckBoxes>(
            TRect(3, 2, 40, 4), std::vector<std::string>{"~C~ase sensitive", "~W~hole words only",
                                                         "~P~rompt on replace", "~R~eplace all"}));
        radios = dialog->Insert(std::make_unique<TRadioButtons>(
            TRect(3, 5, 20, 8), std::vector<std::string>{"dB~3~", "dB3~+~", "dB~4~"}));
        ok->Select();
    }
    std::unique_ptr<TDialog> dialog;
    TButton* ok;
    TCheckBoxes* boxes;
    TRadioButtons* radios;
};

class ClusterTest : public ControlsTest {};

TEST_F(ClusterTest, DrawsItemsInColumnsWithTheirMarks)
{
    ClusterDialog page;
    // Bit n is box n, so 0x0005 ticks boxes 0 and 2. The cluster is two rows high: items 0 and 1
    // fill the first column, 2 and 3 the second.
    page.boxes->value = 0x0005;
    // Radio buttons keep the index of the chosen item, not a bit mask; 1 marks the second button.
    page.radios->value = 1;
    Show(std::move(page.dialog));
    const TPoint boxes = ScreenOf(*page.boxes);
    // Column two starts after the longest item of column one, its icon and a blank.
    EXPECT_EQ(Cells(boxes.x, boxes.y, 37), " [X] Case sensitive    [X] Prompt on ");
    // The longest item has 16 characters; with 5 cells for the icon and a blank, column two starts
    // at 22. The view is 37 wide, so its text from cell 27 is cut after 10 characters.
    EXPECT_EQ(Cells(boxes.x, boxes.y + 1, 37), " [ ] Whole words only  [ ] Replace al");
    EXPECT_EQ(terminal.AttrAt(boxes.x + 5, boxes.y), DialogColour(18)) << "hot letter";
    EXPECT_EQ(terminal.AttrAt(boxes.x + 6, boxes.y), DialogColour(16));
    const TPoint radios = ScreenOf(*page.radios);
    EXPECT_EQ(Cells(radios.x, radios.y, 12), " ( ) dB3    ");
    EXPECT_EQ(Cells(radios.x, radios.y + 1, 12), " (\x07) dB3+   ");
}

TEST_F(ClusterTest, KeysChooseItems)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> keys;
        uint16_t boxes;
        uint16_t radios;
    };
    // Worked through from 0x8000: Alt+W twice sets and clears bit 1 and Alt+R sets bit 3, giving
    // 0x8008. Alt+3 chooses radio item 0, from where Up wraps to item 2.
    const Case cases[] = {
        {"Alt+letter toggles a box from anywhere", {kbAltW, kbAltW, kbAltR}, 0x8008, 1},
        {"Space toggles the focused box", {kbAltC, ' ', kbDown, ' '}, 0x8002, 1},
        {"Right moves to the next column", {kbAltC, kbAltC, kbRight, ' '}, 0x8004, 1},
        {"arrows choose radio buttons, wrapping round", {kbAlt3, kbUp}, 0x8000, 2},
        {"Down and Space on radio buttons", {kbAlt3, kbDown, ' '}, 0x8000, 1},
        {"a plain hot letter while the cluster has the focus", {kbAlt3, '4'}, 0x8000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClusterDialog page;
        page.boxes->value = 0x8000; // a bit no box shows keeps its value
        page.radios->value = 1;
        for (uint16_t key : c.keys)
            terminal.PushKey(key);
        // The keys have to be queued first, because Run returns as soon as the script is used up.
        // The dialog still belongs to page, so its values can be read afterwards.
        Run(*page.dialog);
        EXPECT_EQ(page.boxes->value, c.boxes);
        EXPECT_EQ(page.radios->value, c.radios);
    }
}

TEST_F(ClusterTest, MouseClickPressesTheItemUnderIt)
{
    ClusterDialog page;
    TDialog* dialog = Show(std::move(page.dialog));
    // The release is queued before the press is handed over, since the cluster reads it from the
    // terminal while it is still handling the press.
    auto click = [&](const TView& view, TPoint local, TPoint releaseAt) {
        const TPoint release = ScreenOf(view, releaseAt);
        terminal.PushMouse(MouseAction::Release, release.x, release.y, 0);
        TEvent press;
        press.what = evMouseDown;
        press.mouse.where = ScreenOf(view, local);
        press.mouse.buttons = mbLeftButton;
        dialog->HandleEvent(press);
    };
    click(*page.boxes, {7, 1}, {7, 1}); // on "Whole words only"
    EXPECT_EQ(page.boxes->value, 0x0002);
    EXPECT_TRUE(page.boxes->GetState(sfFocused));
    click(*page.boxes, {1, 0}, {1, 1}); // released over another item: nothing
    EXPECT_EQ(page.boxes->value, 0x0002);
    // Row 2 is the third button; a click moves both the choice and the cluster's inner focus
    // there.
    click(*page.radios, {2, 2}, {2, 2});
    EXPECT_EQ(page.radios->value, 2);
    EXPECT_EQ(page.radios->Focused(), 2);
}

} // namespace
