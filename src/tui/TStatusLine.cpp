// The status line: items by help context, greyed when their command is disabled.
#include "tui/TStatusLine.h"

#include "tui/HotKeys.h"
#include "tui/TProgram.h"
#include "util/CommandNumbers.h"

namespace {

// Shows the keys that hold in the current help context and turns key presses and clicks on them
// into commands. Update picks the first definition whose range holds the context; drawing, hit
// testing and key matching then read its items through Items(). This empty list stands in when no
// definition fits. currentDef and pressed point into defs, so that vector must not be changed
// while they are in use.
const std::vector<TStatusItem> noItems;

} // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::vector<TStatusDef> definitions)
    : TView(bounds), defs(std::move(definitions))
{
    growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    eventMask |= evBroadcast;
    currentDef = FindDef(hcNoContext);
}

const TPalette* TStatusLine::GetPalette() const
{
    static const TPalette palette{2, 3, 4, 5, 6, 7};
    return &palette;
}

const TStatusDef* TStatusLine::FindDef(uint16_t helpContext) const
{
    for (const TStatusDef& def : defs)
        if (helpContext >= def.minHelpCtx && helpContext <= def.maxHelpCtx)
            return &def;
    return nullptr;
}

const std::vector<TStatusItem>& TStatusLine::Items() const
{
    return currentDef != nullptr ? currentDef->items : noItems;
}

void TStatusLine::Draw()
{
    TDrawBuffer row;
    row.MoveChar(0, ' ', MapColor(1), size.x);
    int x = 0;
    for (const TStatusItem& item : Items()) {
        if (item.text.empty())
            continue;
        int width = TildeTextLength(item.text) + 2;
        // Stops at the first item that doesn't fit, even if a later one would. A text of length 10
        // takes 12 columns with its blanks, so the next item starts 12 further on. ItemAt repeats
        // this layout and must change along with it.
        if (x + width > size.x)
            break;
        bool enabled = CommandEnabled(item.command);
        bool down = &item == pressed;
        uint8_t normal = MapColor(enabled ? (down ? 4 : 1) : (down ? 5 : 2));
        uint8_t high = MapColor(enabled ? (down ? 6 : 3) : (down ? 5 : 2));
        row.MoveChar(x, ' ', normal, width);
        row.MoveCStr(x + 1, item.text, normal, high);
        x += width;
    }
    WriteLine(0, 0, size.x, 1, row);
}

const TStatusItem* TStatusLine::ItemAt(int x) const
{
    int left = 0;
    for (const TStatusItem& item : Items()) {
        if (item.text.empty())
            continue;
        int width = TildeTextLength(item.text) + 2;
        if (left + width > size.x)
            break;
        if (x >= left && x < left + width)
            return &item;
        left += width;
    }
    return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event)
{
    TView::HandleEvent(event);
    switch (event.what) {
    case evKeyDown:
        for (const TStatusItem& item : Items()) {
            // Items without a text match too. The key of a disabled command is left as it was, for
            // a later match or another view.
            if (item.keyCode == event.keyDown.keyCode && CommandEnabled(item.command)) {
                event = TEvent::Command(item.command);
                return;
            }
        }
        break;
    case evMouseDown: {
        do {
            const TStatusItem* under =
                MouseInView(event.mouse.where) ? ItemAt(MakeLocal(event.mouse.where).x) : nullptr;
            // Redraws only when the mouse crosses to another item, not on each event of the drag.
            if (under != pressed) {
                pressed = under;
                DrawView();
            }
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        // MouseEvent also ends when the input closes, so only a real release may choose. The item
        // is looked up again where the button came up; releasing outside the items cancels.
        const TStatusItem* chosen = event.what == evMouseUp && MouseInView(event.mouse.where)
                                        ? ItemAt(MakeLocal(event.mouse.where).x)
                                        : nullptr;
        pressed = nullptr;
        DrawView();
        if (chosen != nullptr && CommandEnabled(chosen->command))
            PutEvent(TEvent::Command(chosen->command));
        ClearEvent(event);
        break;
    }
    case evBroadcast:
        if (event.message.command == cmCommandSetChanged)
            DrawView();
        break;
    default:
        break;
    }
}

void TStatusLine::Update()
{
    uint16_t context = TProgram::application != nullptr ? TProgram::application->GetHelpCtx() : hcNoContext;
    // Several contexts can share one definition, so comparing definitions rather than contexts
    // avoids needless redraws.
    const TStatusDef* def = FindDef(context);
    if (def != currentDef) {
        currentDef = def;
        DrawView();
    }
}
