// An input line for names and small numbers: upper-casing, or a character set with a range check.
#pragma once

#include "edit/CharacterSet.h"
#include "tui/controls/TInputLine.h"

#include <cstdint>
#include <string>

// limit: -1 upper-cases letters and accepts everything (validChars and errorText unused); above 0,
// only validChars are accepted and the text must read as a number from 0 to limit when the next
// key comes; 0 filters by validChars alone.
constexpr int16_t UpperCaseLimit = -1;

class TLimitInputLine : public TInputLine {
public:
    TLimitInputLine(const TRect& bounds, int maxLength, const CharacterSet& validChars, std::string errorText,
                    int16_t limit);

protected:
    bool FilterKey(TEvent& event) override;

private:
    bool TextInRange() const;

    std::string errorText;
    CharacterSet validChars;
    int16_t limit;
};
