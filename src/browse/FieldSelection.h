// Choosing the current field: by number, by row of the database window, by group of ten.
#pragma once

#include <cstdint>

// Redraws the database window for CurrentField, or reports a field beyond the table and goes back to 1.
void ShowCurrentField();

// Makes the field shown on a row of the database window current: 1 the current-field row,
// 2 the next-field row (after the last field comes field 1).
void SelectRowField(int16_t rowOffset);

// Moves CurrentField to the same place in the group of ten that FieldBank names, and redraws.
void SelectFieldBank();
