// The cells a terminal holds until they are shown, and where its cursor stands: both backends keep one.
#pragma once

#include "tui/terminal/Terminal.h"

#include <span>
#include <vector>

class CellGrid {
public:
    CellGrid(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Writes a run of cells from (x, y); what falls outside the grid is dropped.
    void Write(int x, int y, std::span<const ScreenCell> cells);
    // A new size keeps the cells both sizes share; new cells are blank.
    void Resize(int width, int height);
    // Unchecked: x and y must lie inside.
    const ScreenCell& At(int x, int y) const { return cells_[static_cast<size_t>(y * width_ + x)]; }
    std::span<const ScreenCell> Cells() const { return cells_; }

    void SetCursor(int x, int y, CursorShape shape);
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    CursorShape Cursor() const { return cursorShape_; }

private:
    int width_;
    int height_;
    std::vector<ScreenCell> cells_; // width_ * height_, row by row
    int cursorX_ = 0;
    int cursorY_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
};
