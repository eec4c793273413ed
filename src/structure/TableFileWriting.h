// Writing a new or restructured table file, and the question before one replaces a file.
#pragma once

#include <string>

// WriteHeader(TableFileName, 'N'): header, descriptors and terminator, no records. A failure is
// reported ("Error writing .DBF file " and the name) and leaves no table open; answers whether
// the file was written.
bool WriteNewTableFile();

// True when no file of that name exists, or the user agreed in a confirmation box to replace it.
bool MayReplaceFile(const std::string& fileName);
