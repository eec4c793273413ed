// Range checks of the length and decimals columns, at every key and when the page closes.
#include "structure/TFieldNumberLine.h"

#include "tui/terminal/KeyCodes.h"
#include "util/CommandNumbers.h"
#include "util/MessageBox.h"

TFieldNumberLine::TFieldNumberLine(const TRect& bounds, int maxLength, int16_t upperLimit)
    : TLimitInputLine(bounds, maxLength, ControlCharactersAnd("0123456789"), "Numeric entries only in this Field",
                      upperLimit)
{
}

bool TFieldNumberLine::Valid(uint16_t command)
{
    if (command != cmCancel && command != cmValid) {
        // A Tab is what leaving the line by keyboard would bring: the same check, the same message.
        TEvent probe = TEvent::Key(kbTab);
        if (!FilterKey(probe))
            return false;
    }
    return TLimitInputLine::Valid(command);
}
