// Entry point of Tabulo: nothing but start-up.
#include "app/TTableApp.h"
#include "editor/BufferHeap.h"
#include "table/TableState.h"
#include "tui/controls/ShowMessageBox.h"
#include "tui/terminal/NcursesTerminal.h"

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr const char* usage =
    "Usage: tabulo [--help | --version]\n"
    "\n"
    "A full-screen viewer and editor for dBASE tables (DBF) and their memo files (DBT).\n"
    "Start it in the directory that holds the tables; open one with DataBase, Open a .DBF File.\n"
    "Alt+X leaves it.\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("tabulo " TABULO_VERSION);
        return 0;
    }
    if (argc > 1) {
        std::fprintf(stderr, "tabulo: unknown argument '%s'\n%s", argv[1], usage);
        return 2;
    }
    try {
        NcursesTerminal terminal;
        ResetTableState();
        InstallMessageBox();
        {
            TTableApp application(terminal);
            application.Run();
        }
        // The windows are gone with the application; only now may their text buffers go.
        DoneBuffers();
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tabulo: %s\n", failure.what());
        return 1;
    }
}
