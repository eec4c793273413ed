// Carries out a parsed command line, all but the start of the full-screen program itself.
#pragma once

#include "cli/CommandLine.h"

#include <optional>

// Prints, runs a command, or refuses; gives the exit status. nullopt means: start the full-screen
// program (standard input and output are then terminals).
std::optional<int> RunCommandLine(const CommandLine& line);
