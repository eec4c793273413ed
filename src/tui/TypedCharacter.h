// The character a key press types, for views that store text in a code page of its own.
#pragma once

#include "tui/TEvent.h"

// The event's own character, else the one its CP437 code shows; 0 for keys that type nothing
// (controls, and keys with Ctrl or Alt).
char32_t TypedCharacter(const KeyEventData& key);
