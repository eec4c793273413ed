// The file dialogs of the editor: choosing a text file to open, and a name to save under.
#pragma once

#include <cstdint>
#include <string>

// History lists of the two dialogs.
constexpr uint8_t hlOpenTextFile = 100;
constexpr uint8_t hlSaveTextFile = 101;

// "Open file": the chosen name in `name`; cmCancel when the user gave up.
uint16_t OpenFileDialog(std::string& name);
// "Save file as": edits `name` in place; cmCancel when the user gave up.
uint16_t SaveFileAsDialog(std::string& name);
