// Edits a record and its memo through the record and memo dialogs, for independent readers to check.
// Usage: memo_interop_writer <folder> <3|4>: writes <folder>/PEOPLE.DBF (dBIII+ or dBIV form) and
// its memo file, with record 1 typed in as the keys below say and record 2 left blank.
#include "DefinedTable.h"

#include "app/SubsystemHooks.h"
#include "edit/RecordDialog.h"
#include "table/RecordAccess.h"
#include "table/TableFile.h"
#include "tui/TApplication.h"
#include "tui/controls/ShowMessageBox.h"
#include "tui/terminal/HeadlessTerminal.h"
#include "tui/terminal/KeyCodes.h"

#include <cstdio>
#include <string>

namespace {

void TypeRecord(HeadlessTerminal& terminal)
{
    terminal.PushKey(kbHome);
    terminal.PushText("Jones");
    terminal.PushKey(kbTab);
    terminal.PushKey(kbHome);
    terminal.PushText("03-15-93");
    terminal.PushKey(kbTab);
    terminal.PushKey(kbCtrlY);
    terminal.PushText("12.50");
    terminal.PushKey(kbTab);
    terminal.PushText("T");
    terminal.PushKey(kbTab);
    terminal.PushText(" "); // the memo dialog
    terminal.PushText("First line");
    terminal.PushKey(kbEnter);
    terminal.PushText("Second line \x82t\x82");
    terminal.PushKey(kbAltS); // Save Memo
    terminal.PushKey(kbAltS); // Save Rec
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> <3|4>\n", argv[0]);
        return 2;
    }
    const std::string name = std::string(argv[1]) + "/PEOPLE.DBF";
    const uint8_t level = std::string(argv[2]) == "4" ? CompatDb4 : CompatDb3Plus;
    DefineTable({{"NAME", 'C', 10}, {"BORN", 'D', 8}, {"AMOUNT", 'N', 7, 2}, {"MARRIED", 'L', 1}, {"NOTES", 'M', 10}},
                level, name);
    WriteTableFile(2);
    OpenTable(name);
    if (!Table().TableOpen || !ReadRecord(1))
        return 1;
    Table().CurrentRecord = 1;

    HeadlessTerminal terminal;
    TApplication app(terminal);
    app.CreateViews();
    InstallMessageBox();
    InstallSubsystemHooks();
    TypeRecord(terminal);
    RecordDialog();
    return Table().DialogOutcome == DialogSaved ? 0 : 1;
}
