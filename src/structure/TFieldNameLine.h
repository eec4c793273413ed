// The name column of the field-definition editor: letters upper-cased, only A-Z, 0-9 and _ taken.
#pragma once

#include "edit/TLimitInputLine.h"

// The refusal shown for any other character.
inline constexpr const char* FieldNameCharactersText = "Valid Characters are A thru Z, 0 thru 9 and _ ";

class TFieldNameLine : public TLimitInputLine {
public:
    explicit TFieldNameLine(const TRect& bounds);

protected:
    // Other software reads names of these characters only; anything else typed is refused here,
    // while names loaded from a file keep whatever bytes they hold.
    bool FilterKey(TEvent& event) override;
};
