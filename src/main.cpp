// Entry point of Tabulo: nothing but start-up.
#include "app/TTableApp.h"
#include "cli/RunCommandLine.h"
#include "editor/BufferHeap.h"
#include "table/TablePage.h"
#include "table/TableState.h"
#include "tui/controls/ShowMessageBox.h"
#include "tui/terminal/NcursesTerminal.h"

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine line = ParseCommandLine(arguments);
    if (std::optional<int> status = RunCommandLine(line))
        return *status;
    try {
        NcursesTerminal terminal;
        ResetTableState();
        SetCodePageOption(line.fullScreen.codePage);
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
