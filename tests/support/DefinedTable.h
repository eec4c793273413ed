// Small tables defined straight into the table state, and optionally written through the engine.
#pragma once

#include "FieldSpec.h"

#include "table/TableState.h"

#include <cstdint>
#include <string>
#include <vector>

// A fresh table state holding these fields and one blank current record, not yet written anywhere.
void DefineTable(const std::vector<FieldSpec>& fields, uint8_t compatibility = CompatDb3Plus,
                 const std::string& fileName = "PEOPLE.DBF");

// Writes the defined table to its file with `count` blank records; record 1 is then current.
void WriteTableFile(int count);
