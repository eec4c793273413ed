// Load, save with a backup, and save as, for the text window's editor.
#include "editor/TTextFileEditor.h"

#include "app/shared/AppCommands.h"
#include "editor/BufferHeap.h"
#include "editor/EditorDialog.h"
#include "editor/EditorKeyCommands.h"
#include "editor/HeapBufSize.h"
#include "editor/SearchReplace.h"
#include "editor/TextLineEnds.h"
#include "tui/TGroup.h"
#include "util/CommandNumbers.h"
#include "util/CompanionFileName.h"
#include "util/FileLayer.h"

#include <cstring>
#include <filesystem>

std::string FullPath(const std::string& name)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    return error ? name : full.lexically_normal().string();
}

TTextFileEditor::TTextFileEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                                 TPositionIndicator* indicator, const std::string& fileName)
    : TTextEditor(bounds, hScrollBar, vScrollBar, indicator, 0)
{
    StartBuffer();
    if (!fileName.empty()) {
        FileName = FullPath(fileName);
        if (IsValid)
            IsValid = LoadFile();
    }
}

TTextFileEditor::~TTextFileEditor()
{
    DoneBuffer();
}

bool TTextFileEditor::InitBuffer()
{
    BufferHeap* heap = ProgramBufferHeap();
    if (heap == nullptr)
        return false;
    heap->NewBuffer(buffer.Buffer);
    return buffer.Buffer != nullptr;
}

void TTextFileEditor::DoneBuffer()
{
    if (buffer.Buffer != nullptr && ProgramBufferHeap() != nullptr)
        ProgramBufferHeap()->DisposeBuffer(buffer.Buffer);
    buffer.Buffer = nullptr;
}

bool TTextFileEditor::SetBufSize(uint16_t newSize)
{
    BufferHeap* heap = ProgramBufferHeap();
    if (heap == nullptr || buffer.Buffer == nullptr)
        return newSize <= buffer.BufSize;
    return SetHeapBufSize(buffer, *heap, newSize);
}

bool TTextFileEditor::LoadFile()
{
    OpenResult opened = OpenFileByName(FileName, OpenMode::Read);
    if (!opened.file) {
        buffer.SetBufLen(0); // a new file
        return true;
    }
    uint16_t length = 0;
    bool loaded = ReadText(*opened.file, length);
    opened.file->Close();
    buffer.SetBufLen(length);
    return loaded;
}

bool TTextFileEditor::ReadText(OpenFile& file, uint16_t& length)
{
    IoResult fileSize = file.Size();
    if (fileSize.error != 0) {
        EditorDialog(edReadError, &FileName);
        return false;
    }
    if (fileSize.count > MaxEditSize || !SetBufSize(static_cast<uint16_t>(fileSize.count))) {
        EditorDialog(edOutOfMemory);
        return false;
    }
    // Read straight into the end of the buffer, where the text of a new buffer lives.
    auto textSize = static_cast<uint16_t>(fileSize.count);
    std::span<uint8_t> bytes(buffer.Buffer + buffer.BufSize - textSize, textSize);
    IoResult read = file.Read(bytes);
    if (read.error != 0 || read.count != textSize) {
        EditorDialog(edReadError, &FileName);
        return false;
    }
    LfLineEnds = HasLfLineEnds(bytes);
    if (LfLineEnds) {
        std::vector<uint8_t> converted = LfToCrLf(bytes);
        if (converted.size() > MaxEditSize || !SetBufSize(static_cast<uint16_t>(converted.size()))) {
            EditorDialog(edOutOfMemory);
            return false;
        }
        textSize = static_cast<uint16_t>(converted.size());
        std::memcpy(buffer.Buffer + buffer.BufSize - textSize, converted.data(), textSize);
    }
    length = textSize;
    return true;
}

bool TTextFileEditor::Save()
{
    return FileName.empty() ? SaveAs() : SaveFile();
}

bool TTextFileEditor::SaveAs()
{
    std::string name = FileName;
    if (EditorDialog(edSaveAs, &name) == cmCancel)
        return false;
    FileName = FullPath(name);
    if (Owner() != nullptr)
        Message(Owner(), evBroadcast, cmUpdateTitle, nullptr);
    bool saved = SaveFile();
    if (IsClipboard())
        FileName.clear();
    return saved;
}

bool TTextFileEditor::SaveFile()
{
    FileLayer& files = ActiveFileLayer();
    std::string backup = (EditorFlags & efBackupFiles) ? CompanionFileName(FileName, "BAK") : std::string();
    if (backup == FileName) // a file named *.BAK is not its own backup
        backup.clear();
    if (!backup.empty()) {
        files.Unlink(backup);
        if (files.Rename(FileName, backup) != 0)
            backup.clear();
    }
    OpenResult created = files.Open(FileName, OpenMode::Create);
    if (!created.file) {
        EditorDialog(edCreateError, &FileName);
        return false;
    }
    // The new file takes the old one's mode (a script stays executable); a failure here loses no text.
    if (!backup.empty())
        files.CopyPermissions(backup, FileName);
    std::vector<uint8_t> text(buffer.TextLen);
    buffer.CopyText(text.data());
    if (LfLineEnds)
        text = CrLfToLf(text);
    IoResult written = created.file->Write(text);
    int closed = created.file->Close();
    if (written.error != 0 || written.count != text.size() || closed != 0) {
        EditorDialog(edWriteError, &FileName);
        return false;
    }
    buffer.Modified = false;
    Update(ufUpdate);
    return true;
}

void TTextFileEditor::HandleEvent(TEvent& event)
{
    TTextEditor::HandleEvent(event);
    if (event.what != evCommand)
        return;
    if (event.message.command == cmSave)
        Save();
    else if (event.message.command == cmSaveAs)
        SaveAs();
    else
        return;
    ClearEvent(event);
}

void TTextFileEditor::UpdateCommands()
{
    TTextEditor::UpdateCommands();
    SetCmdState(cmSave, true);
    SetCmdState(cmSaveAs, true);
}

bool TTextFileEditor::Valid(uint16_t command)
{
    return command == cmValid ? IsValid : true;
}
