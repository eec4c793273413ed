// The brackets around every command that runs a table or record dialog.
#pragma once

// Disables the structure, window, record and table commands and takes the database window away.
void BeginTableDialog();

// Redraws, enables the structure commands, and, with a table open, shows the database window and
// enables the record and table commands; enables the window commands while text windows are open.
void EndTableDialog();
