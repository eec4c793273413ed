// Field names as other dBASE software accepts them.
#include "structure/TFieldNameLine.h"

#include "util/MessageBox.h"

namespace {

constexpr int NameLength = 10;

bool IsNameCharacter(uint8_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

// In upper-case mode the line itself takes every character; IsNameCharacter is the filter.
TFieldNameLine::TFieldNameLine(const TRect& bounds)
    : TLimitInputLine(bounds, NameLength, ControlCharactersAnd(""), FieldNameCharactersText, UpperCaseLimit)
{
}

bool TFieldNameLine::FilterKey(TEvent& event)
{
    if (!TLimitInputLine::FilterKey(event)) // upper-cases a to z
        return false;
    const uint8_t character = event.keyDown.CharCode();
    if (character >= 32 && !IsNameCharacter(character)) {
        MessageBox(FieldNameCharactersText, mfError | mfOKButton);
        return false;
    }
    return true;
}
