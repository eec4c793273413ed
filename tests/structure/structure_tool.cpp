// Test-only front of the structure commands, driven through their dialogs on a headless screen,
// so independent DBF software can check the tables they make:
//   structure_tool make <level> <name> <NAME:TYPE:LENGTH:DECIMALS>...   a new table with these fields
//   structure_tool copy <source> <level> <name>                          a header copy of <source>
//   structure_tool save <table>                     Edit a .DBF Header on <table>, saved unchanged
// Files are made in the current directory; <level> is 0 (dBIII), 1 (dBIII+) or 2 (dBIV).
#include "structure/EditFieldDefinitions.h"
#include "structure/NewTable.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "tui/TApplication.h"
#include "tui/terminal/HeadlessTerminal.h"
#include "tui/terminal/KeyCodes.h"
#include "util/MessageBox.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

class ToolApplication : public TApplication {
public:
    explicit ToolApplication(Terminal& terminal)
        : TApplication(terminal)
    {
        CreateViews();
    }
};

// The new-table dialog's answers: the name, then the level chosen on the radio buttons, then Ok.
void AnswerNewTableDialog(HeadlessTerminal& terminal, const std::string& name, int level)
{
    terminal.PushText(name);
    if (level != 1) {
        terminal.PushKey(kbShiftTab);
        terminal.PushKey(level == 0 ? kbUp : kbDown);
    }
    terminal.PushKey(kbEnter);
}

// Add Field and the new row typed column by column, for each field, then Save. Up to 15 fields.
void AnswerFieldEditor(HeadlessTerminal& terminal, const std::vector<std::string>& fields)
{
    for (const std::string& field : fields) {
        terminal.PushKey(kbAltA);
        int columns = 1;
        for (char c : field) {
            if (c == ':') {
                terminal.PushKey(kbTab);
                ++columns;
            } else {
                terminal.PushText(std::string(1, c));
            }
        }
        for (; columns < 4; ++columns) // the columns not given stay empty
            terminal.PushKey(kbTab);
    }
    terminal.PushKey(kbAltS);
}

int Usage()
{
    std::cerr << "usage: structure_tool make <level> <name> <NAME:TYPE:LENGTH:DECIMALS>...\n"
                 "       structure_tool copy <source> <level> <name>\n"
                 "       structure_tool save <table>\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool save = args.size() == 2 && args[0] == "save";
    if (!save && (args.size() < 3 || (args[0] != "make" && args[0] != "copy")))
        return Usage();
    bool reported = false;
    SetMessageFunction([&reported](std::string_view text, uint16_t, const std::optional<MessageBounds>&) {
        std::cerr << text << '\n';
        reported = true;
        return cmCancel;
    });
    HeadlessTerminal terminal(80, 25);
    ToolApplication application(terminal);
    TableState& table = Table();
    if (save) {
        OpenTable(args[1]);
        if (!table.TableOpen)
            return 1;
        terminal.PushKey(kbAltS);
        EditFieldDefinitions();
    } else if (args[0] == "make") {
        AnswerNewTableDialog(terminal, args[2], std::stoi(args[1]));
        AnswerFieldEditor(terminal, {args.begin() + 3, args.end()});
        MakeTable();
        if (table.TableOpen)
            EditFieldDefinitions();
    } else {
        if (args.size() != 4)
            return Usage();
        OpenTable(args[1]);
        if (!table.TableOpen)
            return 1;
        AnswerNewTableDialog(terminal, args[3], std::stoi(args[2]));
        CopyHeader();
    }
    return table.TableOpen && !reported ? 0 : 1;
}
