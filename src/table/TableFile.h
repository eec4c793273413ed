// Opening a table, and writing its header, descriptors and terminator.
#pragma once

#include "util/FileLayer.h"

#include <cstdint>
#include <string>

enum class OpenOutcome { Opened, Refused, MemoMissing };

// Opens the named file, checks its header and descriptors and loads them into Table(); TableOpen
// tells whether the table is usable. Reports its own failures ("Error reading .DBF file ",
// "Associated Memo Field <name> not Found"). Refused besides unreadable files and unknown versions:
// more than 128 descriptors, a RecordLength of 0 or above 4000, field lengths that do not add up to
// RecordLength, a HeaderLength too short for its descriptors. A command that only reads opens the
// file with OpenMode::Read, so a table it may not write is read all the same.
OpenOutcome OpenTable(const std::string& name, OpenMode mode = OpenMode::ReadWrite);

// Brings Header up to date before it is written: today's date, count, lengths, reserved bytes.
void PrepareHeader();

// Writes header, descriptors and terminator to the named file. Mode 'N' creates (or empties) it;
// any other mode ('U') overwrites the first HeaderLength bytes of the existing file. IoOk is true only
// when every byte was written and the file closed cleanly; IoStatus holds the error or the byte count.
// Shows no message.
void WriteHeader(const std::string& name, char mode);

// Bytes 0-9 of field's Name with every blank removed (00h bytes stay); empty for a field outside
// 1..128.
std::string FieldDisplayName(int16_t field);
