// Dialogs with their controls: ending keys, focus, Valid refusals, data records, the default button.
#include "ControlsFixture.h"

#include "tui/controls/TButton.h"
#include "tui/controls/TCheckBoxes.h"
#include "tui/controls/TInputLine.h"
#include "tui/controls/TLabel.h"
#include "tui/controls/TRadioButtons.h"
#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"

#include <cstring>
#include <vector>

namespace {

// A line that refuses to close the dialog while it holds "bad", counting how often it is asked.
class PickyLine : public TInputLine {
public:
    using TInputLine::TInputLine;
    // Counts before deciding, so a question answered with yes is counted too. cmValid passes even
    // with "bad" in the line; any other command is refused then.
    bool Valid(uint16_t command) override
    {
        ++asked;
        return command == cmValid || data != "bad";
    }
    int asked = 0;
};

// Name line, a picky line, check boxes, radio buttons, and the three buttons of a record page.
struct PageDialog {
    // The order of the Insert calls matters twice: Tab follows it, and the data record is laid out
    // by it. A label needs the pointer of its control, so the control goes in first. Selecting the
    // name line last makes it the starting point for the scripted keys.
    PageDialog()
    {
        dialog = std::make_unique<TDialog>(TRect(5, 2, 65, 16), "Page");
        name = dialog->Insert(std::make_unique<TInputLine>(TRect(12, 2, 30, 3), 10));
        nameLabel = dialog->Insert(std::make_unique<TLabel>(TRect(2, 2, 10, 3), "~N~ame", name));
        picky = dialog->Insert(std::make_unique<PickyLine>(TRect(12, 4, 30, 5), 5));
        dialog->Insert(std::make_unique<TLabel>(TRect(2, 4, 10, 5), "~V~alue", picky));
        boxes = dialog->Insert(std::make_unique<TCheckBoxes>(TRect(32, 2, 56, 4),
                                                             std::vector<std::string>{"~M~atch case", "~W~hole"}));
        radios = dialog->Insert(std::make_unique<TRadioButtons>(
            TRect(32, 5, 56, 8), std::vector<std::string>{"dB~3~", "dB3~+~", "dB~4~"}));
        next = dialog->Insert(std::make_unique<TButton>(TRect(2, 10, 15, 12), "~N~ext Page", cmOK, bfDefault));
        prev = dialog->Insert(std::make_unique<TButton>(TRect(19, 10, 35, 12), "~P~rev Page", cmNo, bfNormal));
        cancel = dialog->Insert(std::make_unique<TButton>(TRect(39, 10, 50, 12), "~C~ancel", cmCancel, bfNormal));
        name->Select();
    }
    std::unique_ptr<TDialog> dialog;
    TInputLine* name;
    TLabel* nameLabel;
    PickyLine* picky;
    TCheckBoxes* boxes;
    TRadioButtons* radios;
    TButton* next;
    TButton* prev;
    TButton* cancel;
};

#pragma pack(push, 1)
// Mirrors the dialog's data: a length byte and 10 characters, a length byte and 5 characters, then
// two 16-bit values, 21 bytes in all. Without packing, options would move from offset 17 to 18 and
// the size would no longer match. A control inserted into PageDialog that carries data needs its
// member here, at the same place in the order.
struct PageRecord {
    uint8_t name[11];
    uint8_t value[6];
    uint16_t options;
    uint16_t choice;
};
#pragma pack(pop)

class DialogTest : public ControlsTest {};

TEST_F(DialogTest, EndingKeysGiveTheirCommands)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> keys;
        uint16_t expected;
    };
    // Focus starts on the name line. Four Tabs pass the picky line, the boxes and the radio
    // buttons and reach Next, where a plain 'p' is a hot key and not text. One Shift+Tab wraps
    // back to Cancel, two reach Prev, whose cmNo then wins over the default button's cmOK.
    const Case cases[] = {
        {"Enter presses the default button", {kbEnter}, cmOK},
        {"Esc cancels", {kbEsc}, cmCancel},
        {"Alt+letter presses a button", {kbAltP}, cmNo},
        {"a plain hot letter works away from input lines", {kbTab, kbTab, kbTab, kbTab, 'p'}, cmNo},
        {"Space presses the focused button", {kbShiftTab, ' '}, cmCancel},
        {"Enter on a focused normal button presses it", {kbShiftTab, kbShiftTab, kbEnter}, cmNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageDialog page;
        for (uint16_t key : c.keys)
            terminal.PushKey(key);
        EXPECT_EQ(Run(*page.dialog), c.expected);
    }
}

TEST_F(DialogTest, TabWalksTheControlsInInsertionOrder)
{
    PageDialog page;
    Show(std::move(page.dialog));
    // Starts with the picky line because the name line already has the focus, and ends with the
    // name line to show that Tab wraps round. The labels are missing from the list since Tab
    // passes over them.
    const std::vector<TView*> order{page.picky, page.boxes, page.radios, page.next, page.prev, page.cancel, page.name};
    for (TView* expected : order) {
        TEvent tab = TEvent::Key(kbTab);
        // No modal loop runs here, so the key goes straight to the desktop's current view, which
        // is the dialog just shown.
        TProgram::deskTop->Current()->HandleEvent(tab);
        EXPECT_TRUE(expected->GetState(sfFocused));
    }
    TEvent back = TEvent::Key(kbShiftTab);
    TProgram::deskTop->Current()->HandleEvent(back);
    EXPECT_TRUE(page.cancel->GetState(sfFocused));
}

// Uses the picky line's refusal: the first Enter asks for cmOK while the line holds "bad", the
// second after it holds "ok". Only the second ends the dialog.
TEST_F(DialogTest, ARefusingControlKeepsTheDialogOpenAndTakesTheFocus)
{
    PageDialog page;
    terminal.PushKey(kbTab);
    terminal.PushText("bad");
    terminal.PushKey(kbShiftTab); // back to the name line
    terminal.PushKey(kbEnter);    // refused: the focus goes to the picky line, all of it selected
    terminal.PushText("ok");      // so typing replaces "bad"
    terminal.PushKey(kbEnter);
    EXPECT_EQ(Run(*page.dialog), cmOK);
    EXPECT_EQ(page.picky->Text(), "ok");
    // The dialog is no longer running, so the test asks which control is selected inside it, not
    // which has the focus.
    EXPECT_TRUE(page.picky->GetState(sfSelected));
}

TEST_F(DialogTest, CancelNeverAsksTheControls)
{
    for (uint16_t key : {kbEsc, kbAltC}) {
        PageDialog page;
        page.picky->SetText("bad");
        terminal.PushKey(key);
        EXPECT_EQ(Run(*page.dialog), cmCancel);
        // A count of zero proves more than the cmCancel result: the line was not asked at all,
        // instead of being asked and overruled.
        EXPECT_EQ(page.picky->asked, 0);
    }
}

TEST_F(DialogTest, DataRecordGoesInAndComesBackInInsertionOrder)
{
    PageDialog page;
    PageRecord record{};
    TInputLine::WriteRecordText(record.name, "SMITH", 10);
    TInputLine::WriteRecordText(record.value, "12345", 5);
    // The two boxes use bits 0 and 1, so neither 0x0100 nor 0x0004 has a box. Alt+W adds 0x0002,
    // which makes the 0x0106 expected below.
    record.options = 0x0104; // a bit without a box must survive
    record.choice = 1;
    // Stops the test on a size mismatch, before SetData could read past the end of record or
    // GetData write past the end of out.
    ASSERT_EQ(page.dialog->DataSize(), sizeof(PageRecord));
    page.dialog->SetData(&record);

    // End puts the cursor behind the text, so that typing adds to it; typing over a fully selected
    // line would replace it.
    terminal.PushKey(kbEnd);
    terminal.PushText("ON");  // appended to SMITH
    terminal.PushKey(kbAltW); // whole words on
    terminal.PushKey(kbAlt4); // dB4
    terminal.PushKey(kbEnter);
    ASSERT_EQ(Run(*page.dialog), cmOK);

    PageRecord out{};
    // The 0xAA filling shows that a zero found later was written by GetData and was not there
    // before.
    std::memset(&out, 0xAA, sizeof(out));
    page.dialog->GetData(&out);
    EXPECT_EQ(TInputLine::RecordText(out.name, 10), "SMITHON");
    // Byte 0 holds the length. The 7 letters of SMITHON take bytes 1 to 7, which makes byte 8 the
    // first unused one.
    EXPECT_EQ(out.name[0], 7);
    EXPECT_EQ(out.name[8], 0) << "unused bytes are zeroed";
    EXPECT_EQ(TInputLine::RecordText(out.value, 5), "12345");
    // Packed members are copied out before comparing: a reference to them could be misaligned.
    const uint16_t options = out.options;
    const uint16_t choice = out.choice;
    EXPECT_EQ(options, 0x0106);
    EXPECT_EQ(choice, 2);
}

// Here the record goes in and out through ExecuteDialog, so the test makes no SetData or GetData
// call of its own. The typed text changes only the input line; with Esc it is not copied back. The
// dialog itself is given away, and the record is all that is looked at afterwards.
TEST_F(DialogTest, ExecuteDialogLeavesTheRecordAloneOnCancel)
{
    PageDialog page;
    PageRecord record{};
    TInputLine::WriteRecordText(record.name, "KEEP", 10);
    terminal.PushText("changed");
    terminal.PushKey(kbEsc);
    EXPECT_EQ(app->ExecuteDialog(std::move(page.dialog), &record), cmCancel);
    EXPECT_EQ(TInputLine::RecordText(record.name, 10), "KEEP");
}

// Follows the default role through the button colours: 11 for the default button, 10 for a normal
// one, 12 for the one with the focus. Next loses the role while Prev has the focus and regains it
// when the focus moves to a control that is no button.
TEST_F(DialogTest, AFocusedNormalButtonTakesTheDefaultRoleAndGivesItBack)
{
    PageDialog page;
    Show(std::move(page.dialog));
    const TPoint nextAt = ScreenOf(*page.next, {0, 0}); // a blank of the face
    const TPoint prevAt = ScreenOf(*page.prev, {0, 0});
    EXPECT_TRUE(page.next->IsDefault());
    EXPECT_EQ(terminal.AttrAt(nextAt.x, nextAt.y), DialogColour(11));
    EXPECT_EQ(terminal.AttrAt(prevAt.x, prevAt.y), DialogColour(10));

    page.prev->Select();
    // The attributes are read from the terminal's screen, so it is painted again after each change
    // of focus.
    app->Repaint();
    EXPECT_FALSE(page.next->IsDefault());
    EXPECT_TRUE(page.prev->IsDefault());
    EXPECT_EQ(terminal.AttrAt(nextAt.x, nextAt.y), DialogColour(10));
    EXPECT_EQ(terminal.AttrAt(prevAt.x, prevAt.y), DialogColour(12));

    page.name->Select();
    app->Repaint();
    EXPECT_TRUE(page.next->IsDefault());
    EXPECT_FALSE(page.prev->IsDefault());
    EXPECT_EQ(terminal.AttrAt(nextAt.x, nextAt.y), DialogColour(11));
}

TEST_F(DialogTest, AButtonFollowsItsCommandBeingDisabledAndEnabled)
{
    // Disabled before the page is built, so the button has to find its command off when it is
    // created. The command set is shared by all views; the fixture's SetUp resets it for the next
    // test.
    TView::DisableCommand(cmNo);
    PageDialog page;
    TDialog* dialog = Show(std::move(page.dialog));
    const TPoint prevAt = ScreenOf(*page.prev);
    EXPECT_TRUE(page.prev->GetState(sfDisabled));
    EXPECT_EQ(terminal.AttrAt(prevAt.x, prevAt.y), DialogColour(13));
    TEvent altP = TEvent::Key(kbAltP);
    dialog->HandleEvent(altP);
    // HandleEvent takes the event by reference and a view that uses it clears it. An unchanged
    // evKeyDown means that no view in the dialog took the key.
    EXPECT_EQ(altP.what, evKeyDown) << "a greyed button ignores its hot key";

    TView::EnableCommand(cmNo);
    // The broadcast is sent by hand because no event loop runs in this test to pass it on. The
    // button picks up its new state from it.
    TEvent changed = TEvent::Broadcast(cmCommandSetChanged);
    dialog->HandleEvent(changed);
    app->Repaint();
    EXPECT_FALSE(page.prev->GetState(sfDisabled));
    EXPECT_EQ(terminal.AttrAt(prevAt.x, prevAt.y), DialogColour(10));
}

// Hears the broadcasts of its owner.
class BroadcastProbe : public TView {
public:
    // Broadcasts have to be added to the event mask for the probe to be given them by its owner.
    explicit BroadcastProbe(const TRect& bounds) : TView(bounds) { eventMask |= evBroadcast; }
    void HandleEvent(TEvent& event) override
    {
        // The limit keeps the test's own command 1001 and leaves out broadcasts with lower
        // numbers, which would upset the exact comparison of the list.
        if (event.what == evBroadcast && event.message.command >= 1000)
            heard.push_back(event.message.command);
    }
    std::vector<uint16_t> heard;
};

TEST_F(DialogTest, ABroadcastButtonTellsItsDialogInsteadOfEndingIt)
{
    PageDialog page;
    auto* probe = page.dialog->Insert(std::make_unique<BroadcastProbe>(TRect(1, 12, 2, 13)));
    page.dialog->Insert(std::make_unique<TButton>(TRect(52, 10, 58, 12), "~X~", 1001, bfBroadcast));
    terminal.PushKey(kbAltX);
    // The second press matters: had the first one ended the dialog, 1001 would be heard only once.
    terminal.PushKey(kbAltX);
    EXPECT_EQ(Run(*page.dialog), cmCancel) << "still open when the input ran out";
    EXPECT_EQ(probe->heard, (std::vector<uint16_t>{1001, 1001}));
}

TEST_F(DialogTest, DrawsFrameButtonsWithShadowsLabelsAndLines)
{
    PageDialog page;
    page.name->SetText("SMITH");
    // Selects the text explicitly, since the colours checked below depend on the selection.
    page.name->SelectAll(true);
    TDialog* dialog = Show(std::move(page.dialog));
    const TPoint origin = ScreenOf(*dialog);
    EXPECT_NE(terminal.RowText(origin.y).find(" Page "), std::string::npos) << terminal.Dump();

    // "~N~ext Page" centred in the 12-column face, the shadow to its right and below.
    const TPoint button = ScreenOf(*page.next);
    // The button is 13 columns wide: 12 for the face and one for the shadow. The 9 letters leave 3
    // blanks, one before and two after. In code page 437, DC is the lower half block and DF the
    // upper half block.
    EXPECT_EQ(Cells(button.x, button.y, 13), " Next Page  \xDC");
    EXPECT_EQ(Cells(button.x, button.y + 1, 13), " \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    EXPECT_EQ(terminal.AttrAt(button.x + 1, button.y), DialogColour(14)) << "hot letter";
    EXPECT_EQ(terminal.AttrAt(button.x + 12, button.y), DialogColour(15)) << "shadow";

    // The label starts one column in and is lit while its line has the focus.
    const TPoint label = ScreenOf(*page.name, {-10, 0});
    // The label starts at column 2 and its line at column 12 of the same row, hence the -10 in the
    // line's own coordinates.
    EXPECT_EQ(Cells(label.x, label.y, 8), " Name   ");
    EXPECT_EQ(terminal.AttrAt(label.x + 1, label.y), DialogColour(9));
    EXPECT_EQ(terminal.AttrAt(label.x + 2, label.y), DialogColour(8));
    const TPoint valueLabel = ScreenOf(*page.picky, {-10, 0});
    // Colour 7 is the unlit label text, against 8 for the lit label above.
    EXPECT_EQ(terminal.AttrAt(valueLabel.x + 2, valueLabel.y), DialogColour(7));

    // The focused line shows its text one column in, all selected; the cursor at its start.
    const TPoint line = ScreenOf(*page.name);
    EXPECT_EQ(Cells(line.x, line.y, 8), " SMITH  ");
    EXPECT_EQ(terminal.AttrAt(line.x + 1, line.y), DialogColour(20));
    // SMITH fills cells 1 to 5, so cell 6 is the first one behind the selection and has the line's
    // ordinary colour.
    EXPECT_EQ(terminal.AttrAt(line.x + 6, line.y), DialogColour(19));
    EXPECT_EQ(terminal.CursorX(), line.x + 1);
    EXPECT_EQ(terminal.CursorY(), line.y);
}

TEST_F(DialogTest, LabelsFocusTheirControlsByAltLetterAndClick)
{
    PageDialog page;
    // Inserted before Show, because page.dialog is empty once it has been moved. The null control
    // makes this label a mere heading.
    auto* heading = page.dialog->Insert(std::make_unique<TLabel>(TRect(2, 8, 20, 9), " Fld. Name", nullptr));
    TDialog* dialog = Show(std::move(page.dialog));

    TEvent altV = TEvent::Key(kbAltV);
    dialog->HandleEvent(altV);
    EXPECT_TRUE(page.picky->GetState(sfFocused));

    auto press = [&](const TView& view, TPoint local) {
        TEvent event;
        event.what = evMouseDown;
        event.mouse.where = ScreenOf(view, local);
        event.mouse.buttons = mbLeftButton;
        dialog->HandleEvent(event);
    };
    // The focus is on the picky line at this point, so a heading that passed the focus on would be
    // noticed.
    press(*heading, {3, 0}); // a heading focuses nothing
    EXPECT_TRUE(page.picky->GetState(sfFocused));
    press(*page.nameLabel, {2, 0});
    EXPECT_TRUE(page.name->GetState(sfFocused));
}

} // namespace
