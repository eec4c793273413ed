// Files too large for the editor are refused with their size, before any buffer is taken.
#include "editor/LoadTextFile.h"

#include "editor/FileNameDialog.h"
#include "util/FileLayer.h"
#include "util/FileNameText.h"
#include "util/MessageBox.h"
#include "util/TextFileSize.h"

#include <string>

void LoadTextFile()
{
    std::string name = "*.*";
    if (OpenFileDialog(name) == cmCancel)
        return;
    LoadChosenTextFile(name);
}

void LoadChosenTextFile(const std::string& name)
{
    OpenResult opened = OpenFileByName(name, OpenMode::Read);
    if (!opened.file) {
        MessageBox(ShownFileName(name) + " could not be opened", mfError | mfOKButton);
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
