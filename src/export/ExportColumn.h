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
    // Text list: the stored text, when it does not begin (N: end) with a blank, is already aligned
    // as its column needs it (the value as stored, no rule that changes it, shorter than 80).
    bool alignedAsStored = false;
};
