// One field as an export run takes it: where its bytes lie in RecordBuffer and how wide its column is.
#pragma once

#include <cstddef>
#include <cstdint>

struct ExportColumn {
    int16_t field = 0;     // field number, from 1
    uint8_t type = 0;      // the field's type letter
    std::size_t start = 0; // index of the field's first byte in RecordBuffer.data()
    std::size_t length = 0; // bytes of the field that lie inside RecordBuffer
    int width = 0;         // ColumnWidth: the field's length, but at least 4
    // No date or memo rule applies, so the common case takes a shortcut: in mode D the trimmed text
    // goes straight into the line when it holds no delimiter; in mode T a stored text that does not
    // begin (N: end) with a blank is already aligned as its column needs it (when shorter than 80).
    bool shortcut = false;
    std::size_t edge = 0;         // mode T: the byte that must not be blank: the first, or the last for N
    std::size_t blanksBefore = 0; // mode T: the column is these blanks, the stored text, the blanks after
    std::size_t blanksAfter = 0;
};
