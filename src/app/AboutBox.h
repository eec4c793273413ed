// The about box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lines of the about text (at most five of 40 characters).
const std::vector<std::string>& AboutText();

// The lines, each ended by CR LF, in a 46 x 12 box centred on the desktop.
void AboutBox(const std::vector<std::string>& lines, uint16_t options);
