// The calls the dispatcher makes into subsystems that land later (see PendingCommands.cpp).
#pragma once

// A new table, and the field-definition editor of the open table.
void RunMakeTable();
void RunEditFieldDefinitions();
// A copy of the open table's structure into a new empty table.
void RunCopyHeader();
// Export in mode 'D' (delimited) or 'T' (text list).
void RunExportTable(char mode);
