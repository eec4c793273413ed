// The framework's input line, started in overwrite mode.
#pragma once

#include "tui/controls/TInputLine.h"

class TOverwriteInputLine : public TInputLine {
public:
    TOverwriteInputLine(const TRect& bounds, int maxLength);
};
