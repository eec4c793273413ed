// The program's editor dialog function: every message and dialog of the editors, as the user sees them.
#pragma once

#include <cstdint>

// Shows what the code asks for (EditorDialog.h says what `info` points to) and answers its command.
uint16_t StandardEditorDialog(uint16_t code, void* info);

// Installs StandardEditorDialog as the editor's dialog hook (at start-up).
void InstallEditorDialog();
