// Small tables and memo files written byte by byte for the export tests, so the expected export
// bytes rest on nothing but the file formats.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct FieldSpec {
    std::string name;
    char type = 'C';
    uint8_t length = 0;
    uint8_t decimals = 0;
};

struct TableSpec {
    uint8_t version = 0x03;
    bool db3HeaderLength = false; // terminator 0Dh 00h (32n + 34) instead of 0Dh (32n + 33)
    std::vector<FieldSpec> fields;
    std::vector<std::string> records; // each a deletion flag followed by the field values, see Record
};

// A record's bytes: the flag ('*' or ' ') then each value cut or blank-filled to its field's length.
std::string Record(const std::vector<FieldSpec>& fields, char flag, const std::vector<std::string>& values);

void WriteTableFile(const std::string& path, const TableSpec& spec);

// A memo file holding each text at its block: in the dBIV form with its 8-byte block header, else in
// the dBIII form. `endless` leaves the last memo without its 0x1A bytes, and the file ends with it.
void WriteMemoFile(const std::string& path, bool db4Form, const std::vector<std::pair<uint32_t, std::string>>& memos,
                   bool endless = false);

std::string ReadFileText(const std::string& path);
void WriteFileText(const std::string& path, const std::string& text);

// Lines joined with CR LF, each one ended by it.
std::string CrLfLines(const std::vector<std::string>& lines);
