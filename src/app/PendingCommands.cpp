// Stand-ins until the structure and export subsystems land: each shows a notice.
#include "app/PendingCommands.h"

#include "util/MessageBox.h"

namespace {

void NotYetAvailable()
{
    MessageBox("This command is not available yet.", mfInformation | mfOKButton);
}

} // namespace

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
