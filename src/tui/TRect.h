// A rectangle of cells: (a.x, a.y) inclusive to (b.x, b.y) exclusive.
#pragma once

#include "tui/TPoint.h"

#include <algorithm>

// Half-open rectangle arithmetic for placing and clipping views. The methods that change it work
// in place and return *this, so calls can be chained, and they don't put the corners back in order
// if these cross.
struct TRect {
    TPoint a;
    TPoint b;

    constexpr TRect() = default;
    constexpr TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    constexpr TRect(TPoint topLeft, TPoint bottomRight) : a(topLeft), b(bottomRight) {}

    constexpr TRect& Move(int dx, int dy)
    {
        a += TPoint{dx, dy};
        b += TPoint{dx, dy};
        return *this;
    }
    // Moves the edges outwards by dx and dy (inwards when negative).
    constexpr TRect& Grow(int dx, int dy)
    {
        a -= TPoint{dx, dy};
        b += TPoint{dx, dy};
        return *this;
    }
    // Rectangles that don't meet give crossed corners: (0,0)-(5,5) with (8,0)-(10,5) leaves a.x 8
    // and b.x 5, so Width() is -3. Empty() tells this case apart.
    constexpr TRect& Intersect(const TRect& r)
    {
        a = {std::max(a.x, r.a.x), std::max(a.y, r.a.y)};
        b = {std::min(b.x, r.b.x), std::min(b.y, r.b.y)};
        return *this;
    }
    constexpr TRect& Union(const TRect& r)
    {
        a = {std::min(a.x, r.a.x), std::min(a.y, r.a.y)};
        b = {std::max(b.x, r.b.x), std::max(b.y, r.b.y)};
        return *this;
    }
    constexpr bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    // True for crossed corners as well as for a zero width or height.
    constexpr bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    constexpr int Width() const { return b.x - a.x; }
    constexpr int Height() const { return b.y - a.y; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};
