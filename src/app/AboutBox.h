// The about box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The lines of the about text (at most five of 40 characters): the release, then the code page in use
// and where it came from.
std::vector<std::string> AboutText();

// "Code page 1252, from the .cpg file": the open table's page, else the one text windows use.
std::string CodePageInUseText();

// The lines, each ended by CR LF, in a 46 x 12 box centred on the desktop.
void AboutBox(const std::vector<std::string>& lines, uint16_t options);
