// A copy of a file that replaces the file at the other name only once the copy is complete.
#pragma once

#include <string>

// Copies `from` to `to`, a name the program makes (a symbolic link there is refused), giving the copy
// the permissions of `from`. Gives 0 or the errno value of the step that failed; a file at `to` then
// stays as it was.
int CopyFile(const std::string& from, const std::string& to);
