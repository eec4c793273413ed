// The headless terminal: writes land in a cell array, input comes from a queue the test fills.
#include "tui/terminal/HeadlessTerminal.h"

#include "tui/terminal/CharacterKey.h"
#include "tui/terminal/Cp437.h"
#include "util/Utf8.h"

#include <algorithm>
#include <stdexcept>

// Stands in for a real terminal with a cell grid, an event queue and a clock that moves just when
// told to. The Push methods append events stamped with the current time and ReadInput takes them
// off in the same order. Drawing goes straight to the grid, where the read-back methods find it
// without waiting for a flush.
HeadlessTerminal::HeadlessTerminal(int width, int height)
    : grid_(width, height)
{
}

void HeadlessTerminal::WriteCells(int x, int y, std::span<const ScreenCell> cells)
{
    grid_.Write(x, y, cells);
}

void HeadlessTerminal::SetCursor(int x, int y, CursorShape shape)
{
    grid_.SetCursor(x, y, shape);
}

std::optional<InputEvent> HeadlessTerminal::ReadInput(int timeoutMs)
{
    if (queue_.empty()) {
        if (timeoutMs > 0) {
            // A wait costs no real time; a zero or negative timeout leaves the clock alone.
            now_ += static_cast<uint32_t>(timeoutMs);
        }
        return std::nullopt;
    }
    InputEvent event = queue_.front();
    queue_.pop_front();
    if (event.kind == InputKind::Resize) {
        // The grid changes here and not in PushResize, so events queued before the resize are
        // still read at the old size.
        grid_.Resize(event.x, event.y);
    }
    return event;
}

void HeadlessTerminal::PushEvent(const InputEvent& event)
{
    queue_.push_back(event);
}

void HeadlessTerminal::PushKey(uint16_t keyCode, uint16_t shiftState)
{
    InputEvent event;
    event.kind = InputKind::Key;
    event.keyCode = keyCode;
    event.shiftState = shiftState;
    event.timeMs = now_;
    PushEvent(event);
}

void HeadlessTerminal::PushText(std::string_view cp437Text)
{
    for (char ch : cp437Text) {
        const KeyPress key = CharacterKey(static_cast<uint8_t>(ch));
        PushKey(key.keyCode, key.shiftState);
        // PushKey has just put this key at the back of the queue, so the character is added there.
        // Control bytes and 7Fh are keys without a character.
        if (static_cast<uint8_t>(ch) >= 0x20 && ch != 0x7F)
            queue_.back().character = Cp437ToUnicode(static_cast<uint8_t>(ch));
    }
}

void HeadlessTerminal::PushBytes(std::string_view bytes)
{
    std::vector<InputEvent> events;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    decoder_.Feed(data, now_, events);
    // Running the decoder's clock ahead by the full wait settles whatever Feed left unfinished, so
    // nothing is carried over into the next call.
    decoder_.Expire(now_ + InputDecoder::EscapeWaitMs, events);
    for (InputEvent& event : events) {
        // Events settled by Expire carry the later time, so all are set back to the present one.
        event.timeMs = now_;
        PushEvent(event);
    }
}

// The buttons go into the event as given, past the decoder's tracking, so pass those held after
// the action.
void HeadlessTerminal::PushMouse(MouseAction action, int x, int y, uint8_t buttons)
{
    InputEvent event;
    event.kind = InputKind::Mouse;
    event.mouseAction = action;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    event.timeMs = now_;
    PushEvent(event);
}

void HeadlessTerminal::PushResize(int width, int height)
{
    InputEvent event;
    event.kind = InputKind::Resize;
    event.x = width;
    event.y = height;
    event.timeMs = now_;
    PushEvent(event);
}

const ScreenCell& HeadlessTerminal::Cell(int x, int y) const
{
    // The grid's own access is unchecked. The row and character methods read through here, so they
    // also throw for a cell off the screen.
    if (x < 0 || x >= grid_.Width() || y < 0 || y >= grid_.Height()) {
        throw std::out_of_range("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the " +
                                std::to_string(grid_.Width()) + "x" + std::to_string(grid_.Height()) + " screen");
    }
    return grid_.At(x, y);
}

std::string HeadlessTerminal::RowText(int y) const
{
    std::string row;
    row.reserve(static_cast<size_t>(grid_.Width()));
    for (int x = 0; x < grid_.Width(); ++x) {
        // One byte for each column, so an index in the string is a column; in RowUtf8 it need not
        // be.
        row += static_cast<char>(CharAt(x, y));
    }
    return row;
}

uint8_t HeadlessTerminal::CharAt(int x, int y) const
{
    return UnicodeToCp437(Cell(x, y).ch).value_or('?');
}

std::string HeadlessTerminal::RowUtf8(int y) const
{
    std::string row;
    for (int x = 0; x < grid_.Width(); ++x) {
        AppendUtf8(row, Cell(x, y).ch);
    }
    return row;
}

std::string HeadlessTerminal::Dump() const
{
    std::string dump;
    for (int y = 0; y < grid_.Height(); ++y) {
        const std::string number = std::to_string(y);
        // Row 5 becomes "  5|". The min keeps the unsigned subtraction from wrapping for numbers
        // longer than three digits.
        dump += std::string(3 - std::min<size_t>(3, number.size()), ' ') + number + "|" + RowUtf8(y) + "|\n";
    }
    static constexpr const char* cursorShapes[] = {"hidden", "underline", "block"};
    // The names are indexed by the value of CursorShape, so they must follow the order of that
    // enum.
    dump += "cursor (" + std::to_string(grid_.CursorX()) + ", " + std::to_string(grid_.CursorY()) + ") " +
            cursorShapes[static_cast<int>(grid_.Cursor())] + "\n";
    return dump;
}
