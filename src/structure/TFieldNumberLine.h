// The length and decimals columns of the field-definition editor: digits only, 0 to a limit.
#pragma once

#include "edit/TLimitInputLine.h"

class TFieldNumberLine : public TLimitInputLine {
public:
    TFieldNumberLine(const TRect& bounds, int maxLength, int16_t upperLimit);

    // A button pressed with the mouse closes the page without a key reaching the line after its
    // last digit, so the range check the next key would make runs here too: an out-of-range
    // number is refused with the column's message and the line emptied. Cancel is never refused.
    bool Valid(uint16_t command) override;
};
