// An input line that accepts only the characters of a set and keeps one character once it held one.
#pragma once

#include "edit/CharacterSet.h"
#include "tui/controls/TInputLine.h"

#include <string>

class TRestrictedInputLine : public TInputLine {
public:
    // validChars should hold the control characters (see ControlCharactersAnd); errorText is shown
    // for a refused printable character.
    TRestrictedInputLine(const TRect& bounds, int maxLength, const CharacterSet& validChars, std::string errorText);

protected:
    bool FilterKey(TEvent& event) override;

private:
    // Cuts the text to its first character, or puts back the one it last held when it is empty.
    void KeepOneCharacter();

    std::string errorText;
    CharacterSet validChars;
    char lastHeld = 0; // 0 while the line never held a character
};
