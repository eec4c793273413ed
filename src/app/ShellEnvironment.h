// The environment and interpreter the DOS shell command hands to the user's shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The line that reminds the user how to get back; "$_" is the prompt code for a line break.
inline constexpr std::string_view ShellBanner = "-> You are Shelled from Tabulo, Enter EXIT to return <-$_";
// The banner as it is printed before the shell starts: POSIX shells know `exit`, not EXIT.
inline constexpr std::string_view PrintedShellBanner = "-> You are Shelled from Tabulo, Enter exit to return <-";

// The environment strings in their order, PROMPT carrying the banner in front of the old prompt,
// or appended with the default prompt when there was none.
std::vector<std::string> ShellEnvironment(const std::vector<std::string>& environment);

// COMSPEC names the interpreter, else SHELL, else /bin/sh; an empty variable counts as unset.
std::string ShellInterpreter(const char* comspec, const char* shell);
