// One field of the field-definition pages as its four input lines exchange it with a page dialog.
#pragma once

#include "edit/CountedText.h"

#pragma pack(push, 1)
// 20 bytes: each text a length byte and its characters.
struct FieldDefinitionRow {
    CountedText<10> Name;    // the stored name bytes 0-9, 00h bytes included
    CountedText<1> Type;     // the type letter
    CountedText<3> Length;   // the field length in decimal
    CountedText<2> Decimals; // decimals in decimal for N and F, one blank for other types
};
#pragma pack(pop)
static_assert(sizeof(FieldDefinitionRow) == 20);
