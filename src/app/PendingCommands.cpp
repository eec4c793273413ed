// Stand-ins until the record dialog, structure, export and editor subsystems land: each shows a notice.
#include "app/PendingCommands.h"

#include "table/TableState.h"
#include "util/MessageBox.h"

namespace {

void NotYetAvailable()
{
    MessageBox("This command is not available yet.", mfInformation | mfOKButton);
}

} // namespace

void RunRecordDialog()
{
    NotYetAvailable();
}

void RunMakeTable()
{
    NotYetAvailable();
}

void RunEditFieldDefinitions()
{
    NotYetAvailable();
}

void RunCopyHeader()
{
    NotYetAvailable();
}

void RunExportTable(char)
{
    NotYetAvailable();
}

void RunLoadTextFile()
{
    NotYetAvailable();
}

void InstallEditorHooks()
{
    // The hidden clipboard window brings the count of editor windows from -1 to 0.
    Table().EditWindowCount = 0;
}
