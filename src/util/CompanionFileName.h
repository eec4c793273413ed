// Names of the files that belong with a table (memo DBT, exports XDF/XTF/XMF, BAK copies).
#pragma once

#include <string>
#include <string_view>

// The companion of `fileName` with the given extension (no dot, e.g. "DBT"): the extension after the
// last "." of the file's own name (never of a folder) is replaced, or one is added. An existing file
// of that name in any letter case is found through the active file layer and its name given;
// otherwise the new name takes the letter case of the file's own extension
// (sales.dbf -> sales.dbt, SALES.DBF -> SALES.DBT; without extension, lower case when the name has
// no upper-case letter).
std::string CompanionFileName(std::string_view fileName, std::string_view extension);

// The name a new companion takes, in the letter case of the file's own extension, without looking for
// an existing one: for a file's backup, which must never replace the backup of a file named alike.
std::string NewCompanionFileName(std::string_view fileName, std::string_view extension);
