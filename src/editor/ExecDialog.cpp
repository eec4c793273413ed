// The framework's dialog execution, answering cmCancel when there is no program to run it.
#include "editor/ExecDialog.h"

#include "tui/TProgram.h"
#include "util/MessageBox.h"

uint16_t ExecDialog(std::unique_ptr<TView> dialog, void* data)
{
    if (TProgram::application == nullptr)
        return cmCancel;
    return TProgram::application->ExecuteDialog(std::move(dialog), data);
}
