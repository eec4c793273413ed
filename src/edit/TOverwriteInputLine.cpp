// An input line whose typed characters replace the ones under the cursor.
#include "edit/TOverwriteInputLine.h"

TOverwriteInputLine::TOverwriteInputLine(const TRect& bounds, int maxLength)
    : TInputLine(bounds, maxLength)
{
    SetOverwrite(true);
}
