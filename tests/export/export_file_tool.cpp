// Runs one export of a table from the command line, without the screen:
//     export_file_tool TABLE MODE [DELIMITER] [Y|N]
// MODE is D or T. Prints the failure and exits 1 when the run stops.
#include "export/WriteExportFiles.h"
#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/MessageBox.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TABLE D|T [DELIMITER] [Y|N]\n", argv[0]);
        return 2;
    }
    SetMessageFunction([](std::string_view text, uint16_t, const std::optional<MessageBounds>&) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        return cmOK;
    });
    ResetTableState();
    OpenTable(argv[1]);
    if (!Table().TableOpen)
        return 1;
    ExportSettings settings;
    settings.mode = argv[2][0] == 'T' ? 'T' : 'D';
    settings.delimiter = settings.mode == 'D' ? (argc > 3 ? argv[3] : ",") : "";
    settings.convertDates = argc <= 4 || argv[4][0] == 'Y' || argv[4][0] == 'y';
    if (auto failure = WriteExportFiles(settings)) {
        std::fprintf(stderr, "%s\n", failure->Message().c_str());
        return 1;
    }
    return 0;
}
