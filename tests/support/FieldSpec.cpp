// Ready-made field lists for tests.
#include "FieldSpec.h"

// Numbers the names from 1, so a count of 2 gives F1 and F2.
std::vector<FieldSpec> CharacterFields(int count, uint8_t length)
{
    std::vector<FieldSpec> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back({"F" + std::to_string(i), 'C', length});
    return fields;
}
