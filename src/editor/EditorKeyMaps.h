// The editor's three key maps (none pending, after Ctrl+Q, after Ctrl+K) and the key translation.
#pragma once

#include <cstdint>
#include <span>

// One entry: a key code (high byte 0 matches the character code alone) and a command or a prefix.
struct KeyMapEntry {
    uint16_t keyCode;
    uint16_t result;
};

// A result of kmPrefix + n makes n the pending prefix.
constexpr uint16_t kmPrefix = 0xFF00;

// The map chosen by the pending prefix (0, 1 or 2).
std::span<const KeyMapEntry> EditorKeyMap(uint16_t keyState);

// First entry of the map matching the key, 0 when none does.
uint16_t ScanKeyMap(std::span<const KeyMapEntry> map, uint16_t keyCode);

enum class KeyAction { Key, Command, Prefix };

struct KeyTranslation {
    KeyAction action = KeyAction::Key;
    uint16_t command = 0;
};

// Translates a key press. Shift with a keypad movement key clears the character code of keyCode
// itself, so the key moves (and selects) instead of typing a digit. keyState is the pending prefix:
// consumed by every key, set again by a prefix key.
KeyTranslation TranslateEditorKey(uint16_t& keyCode, uint16_t shiftState, uint16_t& keyState);
