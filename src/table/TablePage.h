// The code page of the open table: the run's --codepage option, the page resolved when a table opens,
// and the .cpg file that declares the page of a new table whose page has no language-driver id.
#pragma once

#include "util/CodePage.h"

#include <string>

struct TableState;

// The --codepage option of the run, as given; empty when there is none.
void SetCodePageOption(std::string name);
const std::string& CodePageOption();

// After a table opened: its page by the rule. A warning (unknown driver id or .cpg text) is shown
// once per table per run; when the option overrides the page the table declares, a note waits for
// the first edit.
void ResolveOpenTablePage(TableState& table);

// The page a new table is typed in: the option's, else 437.
const CodePage& NewTablePage();
// The page text windows are edited in: the option's when it has one byte a character, else 437.
const CodePage& TextWindowPage();

// Says once, before the first edit, that --codepage overrides what the table declares.
void NoteCodePageBeforeEdit();

// The .cpg beside a new table: written with the page's name when the page has no driver id, removed
// when one of an earlier table of that name is left there (it would win over the header byte).
// Reports a failure and answers whether all went well.
bool DeclareNewTablePage(const std::string& tablePath, const CodePage& page);

// A header copy takes the source's .cpg along (or removes a stale one at the target).
bool CopyTablePageFile(const std::string& sourceTablePath, const std::string& targetTablePath);
