// The headless terminal: writes land in a cell array, input comes from a queue the test fills.
#include "tui/terminal/HeadlessTerminal.h"

#include "tui/terminal/CharacterKey.h"
#include "tui/terminal/Cp437.h"

#include <algorithm>
#include <stdexcept>

HeadlessTerminal::HeadlessTerminal(int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width * height))
{
}

void HeadlessTerminal::WriteCells(int x, int y, std::span<const ScreenCell> cells)
{
    if (y < 0 || y >= height_) {
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = x + static_cast<int>(i);
        if (column >= 0 && column < width_) {
            cells_[static_cast<size_t>(y * width_ + column)] = cells[i];
        }
    }
}

void HeadlessTerminal::SetCursor(int x, int y, CursorShape shape)
{
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
}

std::optional<InputEvent> HeadlessTerminal::ReadInput(int timeoutMs)
{
    if (queue_.empty()) {
        if (timeoutMs > 0) {
            now_ += static_cast<uint32_t>(timeoutMs);
        }
        return std::nullopt;
    }
    InputEvent event = queue_.front();
    queue_.pop_front();
    if (event.kind == InputKind::Resize) {
        Resize(event.x, event.y);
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
    }
}

void HeadlessTerminal::PushBytes(std::string_view bytes)
{
    std::vector<InputEvent> events;
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    decoder_.Feed(data, now_, events);
    decoder_.Expire(now_ + InputDecoder::kEscapeWaitMs, events);
    for (InputEvent& event : events) {
        event.timeMs = now_;
        PushEvent(event);
    }
}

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

void HeadlessTerminal::Resize(int width, int height)
{
    std::vector<ScreenCell> cells(static_cast<size_t>(width * height));
    for (int y = 0; y < std::min(height, height_); ++y) {
        for (int x = 0; x < std::min(width, width_); ++x) {
            cells[static_cast<size_t>(y * width + x)] = cells_[static_cast<size_t>(y * width_ + x)];
        }
    }
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
}

const ScreenCell& HeadlessTerminal::Cell(int x, int y) const
{
    if (x < 0 || x >= width_ || y < 0 || y >= height_) {
        throw std::out_of_range("cell (" + std::to_string(x) + ", " + std::to_string(y) + ") is off the " +
                                std::to_string(width_) + "x" + std::to_string(height_) + " screen");
    }
    return cells_[static_cast<size_t>(y * width_ + x)];
}

std::string HeadlessTerminal::RowText(int y) const
{
    std::string row;
    row.reserve(static_cast<size_t>(width_));
    for (int x = 0; x < width_; ++x) {
        row += static_cast<char>(Cell(x, y).ch);
    }
    return row;
}

std::string HeadlessTerminal::Dump() const
{
    std::string dump;
    for (int y = 0; y < height_; ++y) {
        const std::string number = std::to_string(y);
        dump += std::string(3 - std::min<size_t>(3, number.size()), ' ') + number + "|" + Cp437ToUtf8(RowText(y)) + "|\n";
    }
    static constexpr const char* kShapes[] = {"hidden", "underline", "block"};
    dump += "cursor (" + std::to_string(cursorX_) + ", " + std::to_string(cursorY_) + ") " +
            kShapes[static_cast<int>(cursorShape_)] + "\n";
    return dump;
}
