// Row building for views: every write is clipped to the buffer.
#include "tui/TDrawBuffer.h"

#include <algorithm>

namespace {

bool InRange(int index) { return index >= 0 && index < TDrawBuffer::maxWidth; }

} // namespace

void TDrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count)
{
    for (int i = indent; i < indent + count; ++i) {
        if (!InRange(i))
            continue;
        ScreenCell& cell = cells[static_cast<size_t>(i)];
        if (ch != 0)
            cell.ch = ch;
        if (attr != 0)
            cell.attr = attr;
    }
}

void TDrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr)
{
    int i = indent;
    for (char c : text) {
        if (InRange(i)) {
            ScreenCell& cell = cells[static_cast<size_t>(i)];
            cell.ch = static_cast<uint8_t>(c);
            if (attr != 0)
                cell.attr = attr;
        }
        ++i;
    }
}

void TDrawBuffer::MoveCStr(int indent, std::string_view text, uint8_t normalAttr, uint8_t highAttr)
{
    bool high = false;
    int i = indent;
    for (char c : text) {
        if (c == '~') {
            high = !high;
            continue;
        }
        if (InRange(i))
            cells[static_cast<size_t>(i)] = {static_cast<uint8_t>(c), high ? highAttr : normalAttr};
        ++i;
    }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr, int count)
{
    for (int i = indent; i < indent + count; ++i)
        if (InRange(i))
            cells[static_cast<size_t>(i)].attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t ch)
{
    if (InRange(indent))
        cells[static_cast<size_t>(indent)].ch = ch;
}
