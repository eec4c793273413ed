// The structure commands' file writes: create or recreate, reported when they fail.
#include "structure/TableFileWriting.h"

#include "table/TableFile.h"
#include "table/TableState.h"
#include "util/FileLayer.h"
#include "util/FileNameText.h"
#include "util/MessageBox.h"

bool WriteNewTableFile()
{
    TableState& table = Table();
    WriteHeader(table.TableFileName, 'N');
    if (table.IoOk)
        return true;
    // The file no longer matches the state in memory (or was never made): nothing is left open on it.
    MessageBox("Error writing .DBF file " + ShownFileName(table.TableFileName), mfError | mfOKButton);
    table.TableOpen = false;
    return false;
}

bool MayReplaceFile(const std::string& fileName)
{
    if (OpenFileByName(fileName, OpenMode::Read).file == nullptr)
        return true;
    return MessageBox(ShownFileName(fileName) + " already exists, Replace it?",
                      mfConfirmation | mfYesButton | mfNoButton) == cmYes;
}
