// Rows of the page store turned into descriptors: the normalisation and the rows left out.
#include "StructureFixture.h"

#include "structure/StoreFieldDefinitions.h"

#include <array>

namespace {

struct Row {
    std::string name, type, length, decimals;
};

void FillRows(const std::vector<Row>& rows)
{
    FieldDefinitionPageStore& pages = FieldDefinitionPages();
    pages.Pages = {};
    int16_t n = 0;
    for (const Row& row : rows) {
        FieldDefinitionRow& stored = pages.FieldRow(++n);
        stored.Name.Assign(row.name);
        stored.Type.Assign(row.type);
        stored.Length.Assign(row.length);
        stored.Decimals.Assign(row.decimals);
    }
    Table().FieldCount = n;
}

Bytes EncodedFields()
{
    Bytes bytes;
    for (int16_t n = 1; n <= Table().FieldCount; ++n) {
        const auto encoded = Table().Fields[static_cast<std::size_t>(n)].Encode();
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    return bytes;
}

using StoreFieldDefinitionsTest = StructureTest;

TEST_F(StoreFieldDefinitionsTest, RowsBecomeNormalisedDescriptors)
{
    struct Case {
        Row row;
        Bytes descriptor;
    };
    const std::vector<Case> cases = {
        {{"_TOTAL", "N", "8", "2"}, DescriptorBytes("TOTAL", 'N', 8, 2)},
        {{"__X", "c", "12", "2"}, DescriptorBytes("_X", 'C', 12, 0)}, // one "_" only; decimals only for N and F
        {{"PRICE", "f", "9", "3"}, DescriptorBytes("PRICE", 'F', 9, 3)},
        {{"PAID", "L", "5", " "}, DescriptorBytes("PAID", 'L', 1, 0)},
        {{"BORN", "D", "3", " "}, DescriptorBytes("BORN", 'D', 8, 0)},
        {{"NOTES", "m", "", " "}, DescriptorBytes("NOTES", 'M', 10, 0)},
        {{"WIDE", "C", "254", ""}, DescriptorBytes("WIDE", 'C', 254, 0)},
        {{"", "C", "", ""}, DescriptorBytes("", 'C', 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.name + " " + c.row.type + " " + c.row.length);
        FillRows({c.row});
        StoreFieldDefinitions();
        ASSERT_EQ(Table().FieldCount, 1);
        EXPECT_EQ(EncodedFields(), c.descriptor);
    }
}

TEST_F(StoreFieldDefinitionsTest, TenCharacterNamesAreCopiedUnchangedWithTheirZeroBytes)
{
    // As a name read from another program's file comes back from its row.
    FillRows({{std::string("AMOUNT\0\0\0\0", 10), "N", "6", "0"}, {"FIRST NAME", "C", "20", " "}});
    StoreFieldDefinitions();
    Bytes amount = DescriptorBytes("AMOUNT", 'N', 6, 0);
    std::fill(amount.begin() + 6, amount.begin() + 10, 0);
    EXPECT_EQ(EncodedFields(), Joined({amount, DescriptorBytes("FIRST NAME", 'C', 20, 0)}));
}

TEST_F(StoreFieldDefinitionsTest, RowsWithoutAFieldTypeAreDroppedAndTheRestMoveUp)
{
    // Stale bytes of a descriptor that was there before must not survive in the rebuilt ones.
    Table().Fields[2].DataAddress = {1, 2, 3, 4};
    FillRows({{"ONE", "C", "3", ""}, {"EMPTY", "", "5", ""}, {"", "", "", ""}, {"TWO", "N", "4", "1"}});
    StoreFieldDefinitions();
    EXPECT_EQ(Table().FieldCount, 2);
    EXPECT_EQ(EncodedFields(), Joined({DescriptorBytes("ONE", 'C', 3, 0), DescriptorBytes("TWO", 'N', 4, 1)}));
}

} // namespace
