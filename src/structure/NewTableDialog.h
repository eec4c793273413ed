// The dialog that asks for a new table's name and compatibility level.
#pragma once

#include "edit/CountedText.h"

#include <cstdint>

// Choice values: the radio buttons dB3, dB3+ and dB4.
constexpr uint16_t ChoiceDb3 = 0;
constexpr uint16_t ChoiceDb3Plus = 1;
constexpr uint16_t ChoiceDb4 = 2;

#pragma pack(push, 1)
// The record the dialog's controls exchange, in their insertion order.
struct NewTableDataRecord {
    uint16_t Choice = ChoiceDb3Plus; // the chosen level
    CountedText<7> Name;             // the table's name without extension, as typed
};
#pragma pack(pop)

// The answers of the last NewTableDialog.
NewTableDataRecord& NewTableData();

// Runs the dialog, opened every time with dB3+ chosen and an empty name. DialogOutcome becomes 1
// when it was confirmed with a name holding a non-blank character, otherwise 0.
void NewTableDialog();
