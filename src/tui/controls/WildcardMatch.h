// File-name patterns with * and ?, compared without regard to ASCII case (*.DBF finds sales.dbf).
#pragma once

#include <string_view>

bool HasWildcard(std::string_view text);
// * stands for any run of characters, ? for any one; "*.*" also matches names without a dot.
bool MatchesWildcard(std::string_view name, std::string_view pattern);
