// Builders of table and memo bytes for the engine tests.
#include "TableBuilder.h"

#include "table/RecordAccess.h"
#include "table/TableFile.h"

// Lays out header, descriptors, terminator and records with numbers stored low byte first. Records
// are neither padded nor cut, so a caller must give texts of the exact length, or leave them short
// on purpose.
std::vector<uint8_t> TableBytes(uint8_t version, const std::vector<FieldSpec>& fields,
                                const std::vector<std::string>& records, bool level0)
{
    // Starts at 1 for the deletion flag in front of the fields.
    uint32_t recordLength = 1;
    for (const FieldSpec& field : fields)
        recordLength += field.length;
    // For three fields this is 129, or 130 with the extra zero byte that marks the level-0 length.
    uint32_t headerLength = 32 + 32 * static_cast<uint32_t>(fields.size()) + (level0 ? 2 : 1);
    uint32_t count = static_cast<uint32_t>(records.size());
    std::vector<uint8_t> bytes(32, 0);
    bytes[0] = version;
    bytes[1] = 99;
    bytes[2] = 1;
    bytes[3] = 2;
    for (int i = 0; i < 4; ++i)
        bytes[4 + static_cast<std::size_t>(i)] = static_cast<uint8_t>(count >> (8 * i));
    bytes[8] = static_cast<uint8_t>(headerLength);
    bytes[9] = static_cast<uint8_t>(headerLength >> 8);
    bytes[10] = static_cast<uint8_t>(recordLength);
    bytes[11] = static_cast<uint8_t>(recordLength >> 8);
    for (const FieldSpec& field : fields) {
        std::vector<uint8_t> descriptor(32, 0);
        // A longer name is cut at 10 bytes and a shorter one keeps zeros behind it; a test wanting
        // blanks there must write them into the name.
        std::copy_n(field.name.begin(), std::min<std::size_t>(field.name.size(), 10), descriptor.begin());
        descriptor[11] = static_cast<uint8_t>(field.type);
        descriptor[16] = field.length;
        descriptor[17] = field.decimals;
        bytes.insert(bytes.end(), descriptor.begin(), descriptor.end());
    }
    bytes.push_back(0x0D);
    if (level0)
        bytes.push_back(0x00);
    for (const std::string& record : records) {
        // A text starting with '*' or a blank is taken to bring its own flag; others get a blank
        // one. So a first field that begins with a blank needs the flag written out, or the record
        // comes out one byte short.
        bool flagged = !record.empty() && (record[0] == '*' || record[0] == ' ');
        std::string full = flagged ? record : " " + record;
        bytes.insert(bytes.end(), full.begin(), full.end());
    }
    return bytes;
}

// The given blocks follow a 512-byte header block, so block 1 starts at offset 512. nextFree is
// stored as given and not compared with the number of blocks.
std::vector<uint8_t> MemoBytes(uint32_t nextFree, const std::vector<uint8_t>& blocks)
{
    std::vector<uint8_t> bytes(512 + blocks.size(), 0);
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<uint8_t>(nextFree >> (8 * i));
    std::copy(blocks.begin(), blocks.end(), bytes.begin() + 512);
    return bytes;
}

std::vector<uint8_t> ToBytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string ToText(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

std::string RecordText()
{
    const TableState& table = Table();
    return std::string(table.RecordBuffer.data(), table.RecordBuffer.data() + table.Header.RecordLength);
}

std::string FixturePath(const std::string& relative)
{
    return std::string(TABULO_FIXTURES) + "/" + relative;
}

EngineTest::EngineTest()
{
    // The table state is shared by the whole process, so it is cleared before and after each test
    // to keep an open table from reaching the next one.
    ResetTableState();
}

EngineTest::~EngineTest()
{
    ResetTableState();
}

// Returns nothing: a refusal shows in the table state and the recorded messages. Neither is
// cleared first, so tests opening several tables in turn have to allow for that.
void EngineTest::Open(const std::vector<uint8_t>& table, const std::string& name)
{
    files.SetFile(name, table);
    OpenTable(name);
}
