// What the user chose for one export run.
#pragma once

#include <string>

struct ExportSettings {
    char mode = 'D';          // 'D' delimited (XDF), 'T' aligned text list (XTF)
    std::string delimiter;    // written after every value in mode D; empty in mode T
    bool convertDates = true; // dates written as mm-dd-yy instead of as stored
};
