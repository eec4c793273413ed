// Small tables written into a temporary folder and opened, for the browsing tests.
#pragma once

#include "TempDir.h"

#include "table/TableFile.h"
#include "table/TableState.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct FieldSpec {
    std::string name;
    char type = 'C';
    uint8_t length = 10;
    uint8_t decimals = 0;
};

// The bytes of a dBIII+ table (version 03h, one-byte terminator); each record text is the deletion
// flag followed by the field bytes, padded with blanks to the record length.
inline std::vector<uint8_t> TableBytes(const std::vector<FieldSpec>& fields, const std::vector<std::string>& records,
                                       uint8_t version = 0x03)
{
    const uint16_t headerLength = static_cast<uint16_t>(32 * fields.size() + 33);
    uint16_t recordLength = 1;
    for (const FieldSpec& field : fields)
        recordLength = static_cast<uint16_t>(recordLength + field.length);
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = version;
    bytes[1] = 124;
    bytes[2] = 1;
    bytes[3] = 1;
    const uint32_t count = static_cast<uint32_t>(records.size());
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(4 + i)] = static_cast<uint8_t>(count >> (8 * i));
    bytes[8] = static_cast<uint8_t>(headerLength);
    bytes[9] = static_cast<uint8_t>(headerLength >> 8);
    bytes[10] = static_cast<uint8_t>(recordLength);
    bytes[11] = static_cast<uint8_t>(recordLength >> 8);
    for (const FieldSpec& field : fields) {
        std::vector<uint8_t> descriptor(32, 0);
        for (std::size_t i = 0; i < field.name.size() && i < 11; ++i)
            descriptor[i] = static_cast<uint8_t>(field.name[i]);
        descriptor[11] = static_cast<uint8_t>(field.type);
        descriptor[16] = field.length;
        descriptor[17] = field.decimals;
        bytes.insert(bytes.end(), descriptor.begin(), descriptor.end());
    }
    bytes.push_back(0x0D);
    for (std::string record : records) {
        record.resize(recordLength, ' ');
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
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

// n character fields of width 5 named F1, F2, ...
inline std::vector<FieldSpec> CharacterFields(int n, uint8_t width = 5)
{
    std::vector<FieldSpec> fields;
    for (int i = 1; i <= n; ++i)
        fields.push_back({"F" + std::to_string(i), 'C', width, 0});
    return fields;
}
