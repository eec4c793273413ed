// Small tables written into a temporary folder and opened, for the browsing tests.
#pragma once

#include "FileBytes.h"
#include "TableBytes.h"
#include "TempDir.h"

#include "table/TableFile.h"
#include "table/TableState.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A table dated 1 January 2024, each record text the deletion flag followed by the field bytes and
// blank-filled (or cut) to the record length.
inline std::vector<uint8_t> TableBytes(const std::vector<FieldSpec>& fields, const std::vector<std::string>& records,
                                       uint8_t version = 0x03)
{
    std::size_t recordLength = 1;
    for (const FieldSpec& field : fields)
        recordLength += field.length;
    TableSpec spec{version, false, fields, records, {124, 1, 1}};
    for (std::string& record : spec.records)
        record.resize(recordLength, ' ');
    return TableBytes(spec);
}

// Works inside a folder for its lifetime and goes back afterwards.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous;
};

// A fresh table state with the given table written into a temporary folder and opened by its name
// from inside that folder, as the program does.
class OpenedTable {
public:
    OpenedTable(const std::vector<FieldSpec>& fields, const std::vector<std::string>& records,
                const std::string& name = "TEST.DBF")
        : path(folder.File(name)), inside(folder.path)
    {
        ResetTableState();
        WriteBytes(path, TableBytes(fields, records));
        OpenTable(name);
    }
    ~OpenedTable() { ResetTableState(); }

    TempDir folder;
    std::string path;
    InFolder inside;
};
