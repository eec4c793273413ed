// `tabulo export`: a table's records to standard output or a file, as CSV or JSON Lines.
#pragma once

#include "cli/CommandLine.h"

// Exit status 0 when every record was written, 1 when a file could not be read or written, 2 when
// the output named is the table or one of its companion files.
int RunExport(const CommandArguments& arguments);
