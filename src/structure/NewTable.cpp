// Making an empty table and copying a table's structure into a new file.
#include "structure/NewTable.h"

#include "structure/NewTableDialog.h"
#include "structure/TableFileWriting.h"
#include "table/TablePage.h"
#include "table/TableState.h"
#include "util/FileNameText.h"

#include <optional>
#include <string>

namespace {

// The file to make, and whether it replaces one; nullopt when the user cancelled or would not
// replace a file.
struct NewTableFile {
    std::string name;
    bool replacing = false;
};

std::optional<NewTableFile> AskNewTableFile()
{
    NewTableDialog();
    if (Table().DialogOutcome != DialogSaved)
        return std::nullopt;
    // The name exactly as typed: not trimmed, not upper-cased, in the current directory; kept as
    // UTF-8 like every other name of the file system.
    std::optional<std::string> name = ChooseNewTableFile(TypedFileName(NewTableData().Name.Text()) + ".DBF");
    if (!name)
        return std::nullopt;
    return NewTableFile{*name, FileExists(*name)};
}

// Writes the new table's file; a table it replaced gives up its memo file.
bool WriteTableReplacing(const NewTableFile& file)
{
    Table().TableFileName = file.name;
    if (!WriteNewTableFile())
        return false;
    if (file.replacing)
        SetAsideMemoFile(file.name);
    return true;
}

// Where the page of a table just made comes from, as it will be read back when opened without the option.
CodePageOrigin NewTableOrigin(const CodePage& page)
{
    if (!CodePageOption().empty())
        return CodePageOrigin::Option;
    return LanguageDriverOf(page) != 0 ? CodePageOrigin::LanguageDriver : CodePageOrigin::CpgFile;
}

} // namespace

void ApplyCompatibility()
{
    TableState& table = Table();
    switch (NewTableData().Choice) {
    case ChoiceDb3:
        table.Header.Version = VersionDb3;
        table.Compatibility = CompatDb3;
        break;
    case ChoiceDb4:
        table.Header.Version = VersionDb4;
        table.Compatibility = CompatDb4;
        break;
    case ChoiceDb3Plus:
    default: // the radio buttons give nothing else
        table.Header.Version = VersionDb3;
        table.Compatibility = CompatDb3Plus;
        break;
    }
}

void MakeTable()
{
    TableState& table = Table();
    const std::optional<NewTableFile> file = AskNewTableFile();
    if (!file) {
        table.TableOpen = false;
        return;
    }
    const CodePage& page = NewTablePage();
    table.Header = TableHeader{};
    table.Header.LanguageDriver() = LanguageDriverOf(page); // the page it is typed in
    table.FieldCount = 0;
    table.WorkingRecordCount = 0;
    ApplyCompatibility();
    table.Header.RecordCount = 0;
    if (!WriteTableReplacing(*file) || !DeclareNewTablePage(file->name, page))
        return;
    table.CodePage = {&page, NewTableOrigin(page), {}};
    table.CodePageNote.clear();
    table.TableOpen = true;
    table.CurrentField = 1;
    table.CurrentRecord = 0;
}

void CopyHeader()
{
    TableState& table = Table();
    const std::optional<NewTableFile> file = AskNewTableFile();
    if (!file) {
        table.TableOpen = false;
        return;
    }
    table.WorkingRecordCount = 0;
    table.Header.RecordCount = 0;
    // The copy's text is in the source's code page; nothing else of the source's reserved bytes
    // (an index flag, for one) belongs to the new file.
    const uint8_t languageDriver = table.Header.LanguageDriver();
    table.Header.Reserved.fill(0);
    table.Header.LanguageDriver() = languageDriver;
    ApplyCompatibility();
    const std::string sourceName = table.TableFileName;
    if (!WriteTableReplacing(*file) || !CopyTablePageFile(sourceName, file->name))
        return;
    table.CurrentField = 1;
    table.CurrentRecord = 0;
}
