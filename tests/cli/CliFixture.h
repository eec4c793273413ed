// Copies of the check fixtures in a temporary folder, for the commands that rewrite them.
#pragma once

#include "FileBytes.h"
#include "TempDir.h"

#include <string>
#include <vector>

inline const std::string fixtureFolder = TABULO_FIXTURES;

// Copies each named fixture (a path below tests/fixtures) into `dir` under its own file name.
inline void CopyFixtures(const TempDir& dir, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        WriteBytes(dir.File(name.substr(name.rfind('/') + 1)), ReadBytes(fixtureFolder + "/" + name));
}
