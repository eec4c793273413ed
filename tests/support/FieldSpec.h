// One field of a table a test builds. Type and length have no defaults, so every test writes out
// what its fields are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FieldSpec {
    std::string name; // up to 10 characters reach the file
    char type;
    uint8_t length;
    uint8_t decimals = 0;
};

// `count` character fields of this length, named F1, F2, ...
std::vector<FieldSpec> CharacterFields(int count, uint8_t length);
