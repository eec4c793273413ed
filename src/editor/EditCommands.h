// The editor's commands as operations on its buffer: clipboard, undo, movement and deletion.
#pragma once

#include "editor/EditBuffer.h"

#include <cstdint>

// Runs cmCut ... cmClear or cmCharLeft ... cmIndentMode; false for any other command.
// selectMode applies to the movements; clipboard is the clipboard buffer, or none.
bool RunEditCommand(EditBuffer& buffer, uint16_t command, uint8_t selectMode, EditBuffer* clipboard);
