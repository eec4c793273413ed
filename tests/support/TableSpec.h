// Everything a test table file holds, for TableBytes.
#pragma once

#include "FieldSpec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TableSpec {
    uint8_t version = 0x03;
    bool db3HeaderLength = false; // terminator 0Dh 00h (32n + 34) instead of 0Dh (32n + 33)
    std::vector<FieldSpec> fields;
    std::vector<std::string> records; // each record's bytes as stored, deletion flag first
    std::array<uint8_t, 3> lastUpdate{126, 12, 20}; // years since 1900, month, day
};
