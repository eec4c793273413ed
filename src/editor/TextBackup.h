// The backup of a text file: a copy of its current version under NAME.BAK, replacing that name only
// once the copy is complete.
#pragma once

#include <string>

// Copies `original` to `backup` (a name the program makes: a symbolic link there is refused) with the
// original's permissions. Gives 0 or the errno value of the step that failed; the previous backup then
// stays as it was.
int WriteBackup(const std::string& original, const std::string& backup);
