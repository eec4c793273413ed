// Typed characters: the decoder gives the character; scripted and older key codes only the CP437 byte.
#include "tui/TypedCharacter.h"

#include "tui/terminal/KeyCodes.h"
#include "tui/terminal/Cp437.h"

char32_t TypedCharacter(const KeyEventData& key)
{
    if (key.shiftState & (kbCtrlShift | kbAltShift))
        return 0;
    if (key.character != 0)
        return key.character;
    const uint8_t code = key.CharCode();
    return code >= 0x20 && code != 0x7F ? Cp437ToUnicode(code) : 0;
}
