// Test-only command line front of the engine, so independent DBF software can check our files:
//   table_tool dump <table>   prints the table as the engine reads it, as JSON
//   table_tool make <folder>  writes new tables at the three levels through the engine
//   table_tool write <table> <path> <arguments>  one write path on an existing table, as a user
//       takes it (records and fields numbered from 1):
//       save N F TEXT | delete N | add TEXT | append N | memo N F TEXT | memo-delete N F
//   table_tool shown <table> [codepage]   the table's code page and its values as the screen shows them
//   table_tool typed <table> <codepage> <text>   a new table declared in the page, holding the text typed
#include "table/MemoFile.h"
#include "table/RecordAccess.h"
#include "table/RecordAppend.h"
#include "table/TableFile.h"
#include "table/TablePage.h"
#include "table/TableState.h"
#include "tui/PageText.h"
#include "util/Utf8.h"
#include "util/MessageBox.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// JSON string of 8-bit text, every byte outside printable ASCII as \u00XX (its Latin-1 value).
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

int Dump(const std::string& name)
{
    OpenTable(name);
    TableState& table = Table();
    if (!table.TableOpen)
        return 1;
    std::cout << "{\"version\": " << int(table.Header.Version) << ", \"level\": " << int(table.Compatibility)
              << ", \"fields\": [";
    for (int16_t f = 1; f <= table.FieldCount; ++f) {
        const FieldDescriptor& field = table.Fields[static_cast<std::size_t>(f)];
        std::cout << (f > 1 ? ", " : "") << "[" << Quoted(FieldDisplayName(f)) << ", "
                  << Quoted(std::string(1, static_cast<char>(field.FieldType))) << ", " << int(field.FieldLength)
                  << ", " << int(field.Decimals) << "]";
    }
    std::cout << "], \"records\": [";
    for (int32_t n = 1; ReadRecord(n); ++n) {
        std::cout << (n > 1 ? ", " : "") << "{\"deleted\": " << (table.RecordBuffer[1] == '*' ? "true" : "false")
                  << ", \"values\": [";
        for (int16_t f = 1; f <= table.FieldCount; ++f) {
            std::string value = GetFieldText(f);
            if (table.Fields[static_cast<std::size_t>(f)].FieldType == 'M') {
                int32_t block = MemoReferenceBlock(value);
                value = block > 0 ? ReadMemo(block).Text : "";
            }
            std::cout << (f > 1 ? ", " : "") << Quoted(value);
        }
        std::cout << "]}";
    }
    std::cout << "]}\n";
    return 0;
}

FieldDescriptor Field(const std::string& name, char type, uint8_t length, uint8_t decimals = 0)
{
    FieldDescriptor field;
    std::fill(field.Name.begin(), field.Name.begin() + 10, ' ');
    std::copy(name.begin(), name.end(), field.Name.begin());
    field.FieldType = static_cast<uint8_t>(type);
    field.FieldLength = length;
    field.Decimals = decimals;
    return field;
}

// A new empty table as the structure tools make one, then opened through the engine.
bool NewTable(const std::string& name, uint8_t level, const std::vector<FieldDescriptor>& fields)
{
    ResetTableState();
    TableState& table = Table();
    table.TableFileName = name;
    table.Compatibility = level;
    table.Header.Version = level == CompatDb4 ? VersionDb4 : VersionDb3;
    table.FieldCount = static_cast<int16_t>(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        table.Fields[i + 1] = fields[i];
    WriteHeader(name, 'N');
    if (!table.IoOk)
        return false;
    OpenTable(name);
    return table.TableOpen;
}

// As a user does it: add a blank record, fill in its fields, save it.
void Append(const std::vector<std::string>& values)
{
    ClearRecord();
    WriteRecord('A');
    for (std::size_t i = 0; i < values.size(); ++i)
        PutFieldText(static_cast<int16_t>(i + 1), values[i]);
    WriteRecord('S');
}

void PutMemo(int16_t field, const std::string& text)
{
    std::optional<int32_t> block = AppendMemo(text);
    if (block)
        PutFieldText(field, FormatMemoReference(*block));
}

// The tables the interop test reads back with independent software; keep in step with it.
int Make(const std::string& folder)
{
    const std::vector<FieldDescriptor> plain = {Field("NAME", 'C', 12), Field("QTY", 'N', 5),
                                                Field("PRICE", 'N', 9, 2), Field("BORN", 'D', 8),
                                                Field("OK", 'L', 1)};
    const char* names[] = {"level0.dbf", "level1.dbf", "level2.dbf"};
    for (uint8_t level : {CompatDb3, CompatDb3Plus, CompatDb4}) {
        if (!NewTable(folder + "/" + names[level], level, plain))
            return 1;
        Append({"Alice", "   34", "    12.50", "19900115", "T"});
        Append({"Bob", "    7", "     0.25", "20170301", "F"});
        Append({"Carol", "  101", "  1234.00", "        ", "?"});
        // Change record 2 in place and mark it deleted.
        ReadRecord(2);
        Table().CurrentRecord = 2;
        PutFieldText(1, "Bobby");
        Table().RecordBuffer[1] = '*';
        WriteRecord('S');
    }

    const std::vector<FieldDescriptor> memo = {Field("TITLE", 'C', 8), Field("NOTE", 'M', 10)};
    const char* memoNames[] = {"", "memo3.dbf", "memo4.dbf"};
    for (uint8_t level : {CompatDb3Plus, CompatDb4}) {
        if (!NewTable(folder + "/" + memoNames[level], level, memo))
            return 1;
        Append({"first"});
        PutMemo(2, "line one\r\nline two"); // creates the memo file and marks the table
        Table().CurrentRecord = 1;
        WriteRecord('S');
        Append({"long"});
        PutMemo(2, std::string(700, 'x'));
        Table().CurrentRecord = 2;
        WriteRecord('S');
        Append({"none"});
        // Rewrite the first memo: in place when it fits, moved when it grows.
        ReadRecord(1);
        Table().CurrentRecord = 1;
        int32_t first = MemoReferenceBlock(GetFieldText(2));
        MemoRead read = ReadMemo(first);
        std::optional<int32_t> block = WriteMemo(first, read.BlocksSpanned, "rewritten");
        PutFieldText(2, FormatMemoReference(block.value_or(first)));
        WriteRecord('S');
        ReadRecord(3);
        Table().CurrentRecord = 3;
        read = ReadMemo(MemoReferenceBlock(GetFieldText(2)));
        block = WriteMemo(0, read.BlocksSpanned, std::string(600, 'y'));
        PutFieldText(2, FormatMemoReference(block.value_or(0)));
        WriteRecord('S');
    }
    return Table().TableOpen ? 0 : 1;
}

// JSON string of UTF-8 text.
std::string QuotedUtf8(std::string_view text)
{
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

int Shown(const std::string& name, const std::string& option)
{
    SetCodePageOption(option);
    OpenTable(name);
    TableState& table = Table();
    if (!table.TableOpen)
        return 1;
    std::cout << "{\"page\": " << QuotedUtf8(table.CodePage.page->name) << ", \"values\": [";
    for (int32_t n = 1; ReadRecord(n); ++n) {
        for (int16_t f = 1; f <= table.FieldCount; ++f) {
            std::string text;
            for (char32_t c : PageCharacters(*table.CodePage.page, GetFieldText(f)))
                AppendUtf8(text, c);
            std::cout << (n > 1 || f > 1 ? ", " : "") << QuotedUtf8(text);
        }
    }
    std::cout << "]}\n";
    return 0;
}

// A new one-field table declared in the page, as Make declares it, and a record holding the text typed
// character by character as the input lines store it.
int Typed(const std::string& name, const std::string& pageName, const std::string& text)
{
    const CodePage* page = FindCodePage(pageName);
    if (page == nullptr)
        return 2;
    ResetTableState();
    TableState& table = Table();
    table.TableFileName = name;
    table.Compatibility = CompatDb3Plus;
    table.Header.Version = VersionDb3;
    table.Header.LanguageDriver() = LanguageDriverOf(*page);
    table.FieldCount = 1;
    table.Fields[1] = Field("NAME", 'C', 30);
    WriteHeader(name, 'N');
    if (!table.IoOk || !DeclareNewTablePage(name, *page))
        return 1;
    OpenTable(name);
    std::string stored;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (size_t at = 0; at < bytes.size();) {
        const Utf8Character next = NextUtf8Character(bytes, at);
        const auto byte = EncodeCharacter(*Table().CodePage.page, next.character);
        if (!next.valid || !byte)
            return 1;
        stored += static_cast<char>(*byte);
        at += next.length;
    }
    Append({stored});
    return Table().TableOpen ? 0 : 1;
}

// Makes record n current, as moving to it does.
bool GoTo(int32_t n)
{
    if (!ReadRecord(n))
        return false;
    Table().CurrentRecord = n;
    return true;
}

// A memo saved from the memo dialog, unchanged or not: in place when it fits, else appended.
bool SaveMemo(int16_t field, const std::string& text)
{
    int32_t block = MemoReferenceBlock(GetFieldText(field));
    MemoRead read = ReadMemo(block);
    if (!Table().IoOk)
        return false;
    std::optional<int32_t> saved = WriteMemo(block, read.BlocksSpanned, text);
    if (!saved)
        return false;
    PutFieldText(field, FormatMemoReference(*saved));
    return true;
}

bool WritePath(const std::vector<std::string>& args)
{
    const std::string& path = args[0];
    auto number = [&args](std::size_t i) { return static_cast<int32_t>(std::stol(args.at(i))); };
    auto field = [&number](std::size_t i) { return static_cast<int16_t>(number(i)); };
    TableState& table = Table();
    if (path == "append")
        return GoTo(number(1)) && AppendRecordCopy();
    if (path == "add") {
        if (!AppendBlankRecord())
            return false;
        PutFieldText(1, args.at(1));
    } else {
        if (!GoTo(number(1)))
            return false;
        if (path == "save")
            PutFieldText(field(2), args.at(3));
        else if (path == "delete")
            table.RecordBuffer[1] = table.RecordBuffer[1] == '*' ? ' ' : '*';
        else if (path == "memo-delete")
            PutFieldText(field(2), FormatMemoReference(0));
        else if (path != "memo" || !SaveMemo(field(2), args.at(3)))
            return false;
    }
    WriteRecord('S');
    return table.IoOk;
}

int Write(const std::vector<std::string>& args)
{
    OpenTable(args.at(0));
    if (!Table().TableOpen)
        return 1;
    return WritePath({args.begin() + 1, args.end()}) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    SetMessageFunction([](std::string_view text, uint16_t, const std::optional<MessageBounds>&) {
        std::cerr << "message: " << text << "\n";
        return cmOK;
    });
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump")
        return Dump(args[1]);
    if (args.size() == 2 && args[0] == "make")
        return Make(args[1]);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "shown")
        return Shown(args[1], args.size() == 3 ? args[2] : "");
    if (args.size() == 4 && args[0] == "typed")
        return Typed(args[1], args[2], args[3]);
    if (args.size() >= 3 && args[0] == "write")
        return Write({args.begin() + 1, args.end()});
    std::cerr << "usage: table_tool dump <table> | make <folder> | write <table> <path> <arguments> | shown <table> "
                 "[codepage] | typed <table> <codepage> <text>\n";
    return 2;
}
