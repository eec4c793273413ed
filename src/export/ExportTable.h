// The two export commands: "Export Delimited" (mode 'D') and "Export Text List" (mode 'T').
#pragma once

// Asks for the delimiter (mode D) and whether to convert dates, then writes the export file and the
// memo list of the open table behind the working box. Cancel in either box, or an empty delimiter,
// ends it without writing anything. A failure is shown in an error box naming the file.
void ExportTable(char mode);
