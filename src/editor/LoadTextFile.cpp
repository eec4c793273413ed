// Files too large for the editor are refused with their size, before any buffer is taken; a name
// that does not exist yet is a new file.
#include "editor/LoadTextFile.h"

#include "editor/FileNameDialog.h"
#include "editor/OpenTextWindow.h"
#include "editor/TTextFileEditor.h"
#include "util/FileLayer.h"
#include "util/FileNameText.h"
#include "util/MessageBox.h"
#include "util/TextFileSize.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

void LoadTextFile()
{
    std::string name = "*.*";
    if (OpenFileDialog(name) == cmCancel)
        return;
    LoadChosenTextFile(name);
}

namespace {
// A new file can be made there: its folder exists and may be written.
bool CanBeCreated(const std::string& name)
{
    FileStatus folder = ActiveFileLayer().Status(std::filesystem::path(FullPath(name)).parent_path().string());
    return folder.error == 0 && folder.exists && folder.isDirectory && folder.writable;
}
} // namespace

void LoadChosenTextFile(const std::string& name)
{
    OpenResult opened = OpenFileByName(name, OpenMode::Read);
    if (!opened.file) {
        // A name that does not exist yet opens an empty window; its first save makes the file.
        if (opened.error == ENOENT && CanBeCreated(name))
            OpenTextWindow(name, true);
        else
            MessageBox(ShownFileName(name) + " could not be opened: " + std::strerror(opened.error), mfError | mfOKButton);
        return;
    }
    const uint64_t size = TextFileSize(opened.file.get());
    opened.file->Close();
    if (size <= MaxTextFileSize)
        OpenTextWindow(name, true);
    else
        MessageBox(ShownFileName(name) + " contains " + std::to_string(size) +
                       " Bytes that exceeds the editor 60k size limit",
                   mfError | mfOKButton);
}
