// What every structure test starts from: tables in memory, a fixed date, recorded messages and a
// headless application that notes each dialog it shows.
#pragma once

#include "DefinedTable.h"
#include "DialogScreen.h"
#include "MessageRecorder.h"

#include "edit/FieldDefinitionPages.h"
#include "table/TableState.h"
#include "util/Calendar.h"
#include "util/MemoryFileLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline constexpr CalendarDate TestDate{2026, 12, 20};

// The 32 header bytes a table written on TestDate starts with.
inline Bytes HeaderBytes(uint8_t version, uint32_t recordCount, uint16_t headerLength, uint16_t recordLength,
                         uint8_t languageDriver = 0)
{
    Bytes bytes{version, static_cast<uint8_t>(TestDate.year - 1900), static_cast<uint8_t>(TestDate.month),
                static_cast<uint8_t>(TestDate.day)};
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(recordCount >> shift));
    bytes.insert(bytes.end(), {static_cast<uint8_t>(headerLength), static_cast<uint8_t>(headerLength >> 8),
                               static_cast<uint8_t>(recordLength), static_cast<uint8_t>(recordLength >> 8)});
    bytes.resize(32, 0);
    bytes[29] = languageDriver;
    return bytes;
}

// One descriptor as the editor builds it (its name padded with 00h), or, with a blank padding, as
// DefineTable makes it and a save keeps its name when the row was left alone.
inline Bytes DescriptorBytes(const std::string& name, char type, uint8_t length, uint8_t decimals,
                             uint8_t padding = 0)
{
    Bytes bytes(32, 0);
    for (std::size_t i = 0; i < 10; ++i)
        bytes[i] = i < name.size() ? static_cast<uint8_t>(name[i]) : padding;
    bytes[11] = static_cast<uint8_t>(type);
    bytes[16] = length;
    bytes[17] = decimals;
    return bytes;
}

inline Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class StructureTest : public ::testing::Test {
protected:
    StructureTest() { ResetTableState(); }

    // The table of these fields in memory as a file with `records` blank records, open and, with
    // records, on record 1.
    void MakeTableFile(const std::vector<FieldSpec>& fields, int records, uint8_t compatibility = CompatDb3Plus)
    {
        DefineTable(fields, compatibility, "PEOPLE.DBF");
        WriteTableFile(records);
        fileBefore = files.Bytes("PEOPLE.DBF");
    }

    // Runs `command` with the pushed keys; dialogs are told apart by page and field count.
    template <class Command>
    void Run(Command command)
    {
        app.distinguish = [] { return FieldDefinitionPages().CurrentPage * 1000 + Table().FieldCount; };
        command();
    }

    void Push(const std::vector<uint16_t>& keys)
    {
        for (uint16_t key : keys)
            terminal.PushKey(key);
    }
    void Type(const std::string& text) { terminal.PushText(text); }

    MemoryFileLayer files;
    ScopedFileLayer installed{files};
    ScopedCalendar calendar{TestDate};
    MessageRecorder messages;
    HeadlessTerminal terminal{80, 25};
    DialogApplication app{terminal};
    Bytes fileBefore;
};
