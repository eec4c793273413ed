// Defining a small table in the table state and writing it through the engine.
#include "DefinedTable.h"

#include "table/RecordAccess.h"
#include "table/TableFile.h"

// Builds a table in the shared table state and then writes it out with blank records. DefineTable
// resets that state first, so changes to it belong after the call. WriteTableFile takes the file
// name and fields from the state, so it must come second.
void DefineTable(const std::vector<FieldSpec>& fields, uint8_t compatibility, const std::string& fileName)
{
    ResetTableState();
    TableState& table = Table();
    table.TableFileName = fileName;
    table.TableOpen = true;
    table.Compatibility = compatibility;
    table.Header.Version = compatibility == CompatDb4 ? VersionDb4 : VersionDb3;
    std::size_t number = 1;
    for (const FieldSpec& spec : fields) {
        FieldDescriptor& field = table.Fields[number++];
        // A short name is padded with blanks, a long one cut after ten characters.
        field.Name.fill(' ');
        field.Name[10] = 0;
        for (std::size_t i = 0; i < spec.name.size() && i < 10; ++i)
            field.Name[i] = static_cast<uint8_t>(spec.name[i]);
        field.FieldType = static_cast<uint8_t>(spec.type);
        field.FieldLength = spec.length;
        field.Decimals = spec.decimals;
    }
    table.FieldCount = static_cast<int16_t>(fields.size());
    table.Header.RecordCount = 1;
    table.WorkingRecordCount = 1;
    table.CurrentRecord = 1;
    PrepareHeader();
}

void WriteTableFile(int count)
{
    TableState& table = Table();
    table.Header.RecordCount = 0;
    table.WorkingRecordCount = 0;
    table.CurrentRecord = 0;
    WriteHeader(table.TableFileName, 'N');
    for (int i = 0; i < count; ++i) {
        ClearRecord();
        WriteRecord('A');
    }
    ReadRecord(1);
    // Without records the current record must be 0, whatever the read above did.
    table.CurrentRecord = count > 0 ? 1 : 0;
}
