// The editor's dialog hook; silent until the application installs its own.
#include "editor/EditorDialog.h"

#include "util/MessageBox.h"

#include <utility>

namespace {
EditorDialogFunction& Installed()
{
    static EditorDialogFunction function;
    return function;
}
} // namespace

EditorDialogFunction SetEditorDialog(EditorDialogFunction function)
{
    return std::exchange(Installed(), std::move(function));
}

uint16_t EditorDialog(uint16_t code, void* info)
{
    const EditorDialogFunction& function = Installed();
    return function ? function(code, info) : cmCancel;
}
