// Table files built byte by byte, so what a test expects rests on nothing but the file format.
#pragma once

#include "FieldSpec.h"
#include "TableSpec.h"

#include <cstdint>
#include <string>
#include <vector>

// Header, descriptors, terminator and the records exactly as given.
std::vector<uint8_t> TableBytes(const TableSpec& spec);

// A record's bytes: the flag ('*' or ' ') then each value cut or blank-filled to its field's length.
std::string Record(const std::vector<FieldSpec>& fields, char flag, const std::vector<std::string>& values);
