// Loading the field rows from the descriptors, and the page arithmetic both dialogs share.
#include "DefinedTable.h"

#include "edit/FieldDefinitionPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Names run F1, F2 and so on, and the length of a field equals its number, so a count above 255
// would wrap in the cast to uint8_t.
std::vector<FieldSpec> Fields(int count, char type = 'C')
{
    std::vector<FieldSpec> fields;
    for (int i = 1; i <= count; ++i)
        fields.push_back({"F" + std::to_string(i), type, static_cast<uint8_t>(i), 0});
    return fields;
}

TEST(FieldDefinitionPagesTest, RowsCarryTheDescriptorsAsText)
{
    // Fourteen fields put AMOUNT in the last row of page one (index 14) and PRICE at the top of
    // page two, so both sides of the page break are read.
    std::vector<FieldSpec> fields = Fields(14);
    fields.push_back({"AMOUNT", 'N', 12, 2});
    fields.push_back({"PRICE", 'F', 9, 3});
    fields.push_back({"WHEN", 'D', 8, 0});
    DefineTable(fields);
    // Fields counts from one here, so 15 is AMOUNT. Zero bytes after the letters must reach the
    // row unchanged instead of turning into blanks.
    Table().Fields[15].Name = {'A', 'M', 'O', 'U', 'N', 'T', 0, 0, 0, 0, 0};
    LoadFieldDefinitions();

    FieldDefinitionPageStore& store = FieldDefinitionPages();
    EXPECT_EQ(store.PageCount, 2);
    EXPECT_EQ(store.Page(1)[0].Name.Text(), "F1        ");
    EXPECT_EQ(store.Page(1)[0].Decimals.Text(), " ");
    const FieldDefinitionRow& amount = store.Page(1)[14];
    EXPECT_EQ(amount.Name.Text(), std::string("AMOUNT\0\0\0\0", 10));
    EXPECT_EQ(amount.Type.Text(), "N");
    EXPECT_EQ(amount.Length.Text(), "12");
    EXPECT_EQ(amount.Decimals.Text(), "2");
    // Rows numbered across pages and rows within a page share storage: 16 is 15 + 1.
    EXPECT_EQ(&store.FieldRow(16), &store.Page(2)[0]);
    EXPECT_EQ(store.Page(2)[0].Decimals.Text(), "3");
    EXPECT_EQ(store.Page(2)[1].Decimals.Text(), " ");
    EXPECT_EQ(store.Page(2)[2].Name.Text(), "");
}

TEST(FieldDefinitionPagesTest, ReloadingEmptiesRowsOfAnEarlierTable)
{
    DefineTable(Fields(31));
    LoadFieldDefinitions();
    EXPECT_EQ(FieldDefinitionPages().PageCount, 3);

    // A table without fields still has one page. Page three stays readable but must have been
    // emptied.
    DefineTable({});
    LoadFieldDefinitions();
    EXPECT_EQ(FieldDefinitionPages().PageCount, 1);
    EXPECT_EQ(FieldDefinitionPages().Page(1)[0].Type.length, 0);
    EXPECT_EQ(FieldDefinitionPages().Page(3)[0].Name.length, 0);
}

TEST(FieldDefinitionPagesTest, RowsOnEachPage)
{
    struct Case {
        int16_t page;
        int16_t fieldCount;
        int16_t rows;
    };
    // Page 9 of 128 fields follows eight full pages: 128 - 8 * 15 = 8.
    const Case cases[] = {{1, 0, 0}, {1, 5, 5}, {1, 15, 15}, {1, 16, 15}, {2, 16, 1},
                          {2, 31, 15}, {3, 31, 1}, {9, 128, 8}, {2, 15, 0}};
    for (const Case& row : cases) {
        SCOPED_TRACE(std::to_string(row.page) + " of " + std::to_string(row.fieldCount));
        EXPECT_EQ(FieldDefinitionPageStore::RowsOnPage(row.page, row.fieldCount), row.rows);
    }
}

} // namespace
