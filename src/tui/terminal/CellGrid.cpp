// A terminal's cells and cursor between flushes.
#include "tui/terminal/CellGrid.h"

#include <algorithm>

// Stores cells in one row-by-row array beside a cursor position. Write clips to the grid, while
// SetCursor stores its position unchecked.
CellGrid::CellGrid(int width, int height)
    : width_(width), height_(height), cells_(static_cast<size_t>(width * height))
{
}

void CellGrid::Write(int x, int y, std::span<const ScreenCell> cells)
{
    if (y < 0 || y >= height_) {
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // A run may start left of the grid: with x = -2 its first two cells are dropped.
        const int column = x + static_cast<int>(i);
        if (column >= 0 && column < width_) {
            cells_[static_cast<size_t>(y * width_ + column)] = cells[i];
        }
    }
}

void CellGrid::Resize(int width, int height)
{
    std::vector<ScreenCell> cells(static_cast<size_t>(width * height));
    for (int y = 0; y < std::min(height, height_); ++y) {
        for (int x = 0; x < std::min(width, width_); ++x) {
            // At still uses the old width_ here, so the members change after the copy: going from
            // 80 to 100 columns moves cell (0, 1) from index 80 to 100.
            cells[static_cast<size_t>(y * width + x)] = At(x, y);
        }
    }
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
}

void CellGrid::SetCursor(int x, int y, CursorShape shape)
{
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
}
