// The fields of the open table as editable rows, fifteen to a page: the rows the field-definition
// editor changes and the record dialog takes its names, types and lengths from.
#pragma once

#include "edit/FieldDefinitionRow.h"

#include <array>
#include <cstdint>

constexpr int16_t FieldRowsPerPage = 15;
constexpr int16_t FieldDefinitionPageLimit = 9; // 135 rows; only the first 128 can become fields

// A page's rows back to back: the data record of a page dialog whose rows are its only data.
using FieldDefinitionPage = std::array<FieldDefinitionRow, FieldRowsPerPage>;

struct FieldDefinitionPageStore {
    std::array<FieldDefinitionPage, FieldDefinitionPageLimit> Pages{};
    int16_t PageCount = 1;   // pages the fields fill, at least 1
    int16_t CurrentPage = 0; // the page shown, 1-based while a page dialog runs

    // Page p (1-based); a page outside 1..FieldDefinitionPageLimit is a programming error.
    FieldDefinitionPage& Page(int16_t page);
    // The row of field n (1-based): page (n - 1) / 15 + 1, row (n - 1) % 15 + 1.
    FieldDefinitionRow& FieldRow(int16_t field);
    // The number of rows on the page that hold fields of a table of fieldCount fields (0..15).
    static int16_t RowsOnPage(int16_t page, int16_t fieldCount);
};

// The one page store of the program, shared by the record dialog and the field-definition editor.
FieldDefinitionPageStore& FieldDefinitionPages();

// Fills the page store from the open table's descriptors (every other row empty) and sets PageCount.
void LoadFieldDefinitions();
