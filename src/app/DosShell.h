// Leaving the program for a command shell and coming back.
#pragma once

#include <string>

// Hands the terminal to the user's interpreter (COMSPEC, else SHELL, else /bin/sh) and waits for it;
// an empty command runs it interactively. Mode 'P' gives it the environment with the banner in PROMPT
// and prints the banner first. Afterwards the screen is rebuilt; the program's own directory is the
// one it had, whatever the shell changed to.
// True when the interpreter ran; when it could not be started, an error box names it and says why.
bool DosShell(char mode, const std::string& command);
