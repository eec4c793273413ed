// The "Dbf Selector": picking a table of the current directory and opening it.
#pragma once

// Runs the selector. Ok opens the chosen table (TableOpen tells how that went); Cancel, Esc, or Ok
// on an empty list leave no table open and change nothing else.
void RunTableSelector();
