// Making an empty table and copying a table's structure into a new file.
#include "structure/NewTable.h"

#include "structure/NewTableDialog.h"
#include "structure/TableFileWriting.h"
#include "table/OpenTableLock.h"
#include "table/TableState.h"
#include "util/FileNameText.h"

#include <string>

namespace {

// The name of the file to make, or empty when the user cancelled or would not replace a file.
std::string AskNewTableFileName()
{
    NewTableDialog();
    if (Table().DialogOutcome != DialogSaved)
        return {};
    // The name exactly as typed: not trimmed, not upper-cased, in the current directory; kept as
    // UTF-8 like every other name of the file system.
    std::string fileName = TypedFileName(NewTableData().Name.Text()) + ".DBF";
    return MayReplaceFile(fileName) ? fileName : std::string();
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
    const std::string fileName = AskNewTableFileName();
    if (fileName.empty()) {
        table.TableOpen = false;
        return;
    }
    table.Header = TableHeader{};
    table.FieldCount = 0;
    table.WorkingRecordCount = 0;
    ApplyCompatibility();
    table.Header.RecordCount = 0;
    table.TableFileName = fileName;
    if (!WriteNewTableFile())
        return;
    table.TableOpen = true;
    LockOpenTable(fileName);
    table.CurrentField = 1;
    table.CurrentRecord = 0;
}

void CopyHeader()
{
    TableState& table = Table();
    const std::string fileName = AskNewTableFileName();
    if (fileName.empty()) {
        table.TableOpen = false;
        return;
    }
    table.WorkingRecordCount = 0;
    table.Header.RecordCount = 0;
    ApplyCompatibility();
    table.TableFileName = fileName;
    if (!WriteNewTableFile())
        return;
    table.CurrentField = 1;
    table.CurrentRecord = 0;
}
