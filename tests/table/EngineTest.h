// The fresh engine every engine test starts from, and the engine tests' way of giving table bytes.
#pragma once

#include "table/TableState.h"
#include "util/Calendar.h"
#include "util/MemoryFileLayer.h"

#include "MemoBytes.h"
#include "MessageRecorder.h"
#include "TableBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A table dated 2 January 1999, its terminator two bytes when level0, and the records each given
// without its deletion flag unless it starts with '*' or ' ' already.
std::vector<uint8_t> TableBytes(uint8_t version, const std::vector<FieldSpec>& fields,
                                const std::vector<std::string>& records, bool level0 = false);

std::vector<uint8_t> ToBytes(std::string_view text);
std::string ToText(const std::vector<uint8_t>& bytes);
std::string RecordText(); // RecordBuffer bytes 1..RecordLength

std::string FixturePath(const std::string& relative);

// Every engine test: a reset table state, files in memory, a fixed date and recorded messages.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Puts the table (and optionally its memo file) in memory and opens it.
    void Open(const std::vector<uint8_t>& table, const std::string& name = "t.dbf");

    MemoryFileLayer files;
    ScopedFileLayer installed{files};
    ScopedCalendar calendar{{2024, 3, 9}};
    MessageRecorder messages;
};
