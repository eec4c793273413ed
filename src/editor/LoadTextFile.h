// The load-text-file command: choose a file, check it, open it in a text window.
#pragma once

#include "editor/OpenTextWindow.h"

#include <cstdint>

// Texts above this size are refused before a window opens.
constexpr uint32_t MaxTextFileSize = 60100;

void LoadTextFile();

// The checks of LoadTextFile after the file was chosen: it must open and be small enough.
void LoadChosenTextFile(const std::string& name);
