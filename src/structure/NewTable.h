// New tables: an empty one, or a copy of the open table's structure, at a chosen level.
#pragma once

// Version of Header and Compatibility from the Choice of NewTableData: dBIII and dBIII+ 03h,
// dBIV 43h (the memo markers are set only when a memo is first written).
void ApplyCompatibility();

// Asks for a name and level and creates NAME.DBF with no fields and no records, which becomes the
// open table. Cancelled, or refused to replace an existing file: no table is open.
void MakeTable();

// Asks for a name and level and writes the open table's descriptors, unchanged, into NAME.DBF
// with no records, which becomes the open table; the source file is not touched. Cancelled, or
// refused to replace an existing file: no table is open.
void CopyHeader();
