// The directory the program was started in, to which it returns after the shell.
#pragma once

#include <string>

// Notes the current directory as the start directory.
void RememberStartDirectory();
const std::string& StartDirectory();
// Changes back to the start directory; when it no longer exists, stays where it is.
void ReturnToStartDirectory();
