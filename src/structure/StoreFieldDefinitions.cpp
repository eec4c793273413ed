// Descriptors from the editor's rows.
#include "structure/StoreFieldDefinitions.h"

#include "edit/FieldDefinitionPages.h"
#include "table/TableState.h"
#include "util/NumberText.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view FieldTypes = "CDFLMN";

uint8_t ByteOf(const std::string& number)
{
    return static_cast<uint8_t>(std::clamp<int32_t>(StrToInt(number), 0, 255));
}

char UpperCased(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

FieldDescriptor DescriptorOf(const FieldDefinitionRow& row)
{
    FieldDescriptor field;
    std::string name = row.Name.Text();
    if (!name.empty() && name.front() == '_')
        name.erase(0, 1);
    field.Name.fill(' ');
    std::copy(name.begin(), name.end(), field.Name.begin()); // at most 10 characters
    field.Name[10] = 0;

    const std::string type = row.Type.Text();
    field.FieldType = static_cast<uint8_t>(type.empty() ? '\0' : UpperCased(type.front()));
    field.FieldLength = ByteOf(row.Length.Text());
    const bool hasDecimals = field.FieldType == 'N' || field.FieldType == 'F';
    field.Decimals = hasDecimals ? ByteOf(row.Decimals.Text()) : 0;
    switch (field.FieldType) {
    case 'L':
        field.FieldLength = 1;
        break;
    case 'D':
        field.FieldLength = 8;
        break;
    case 'M':
        field.FieldLength = 10;
        break;
    default:
        break;
    }
    return field;
}

bool HasFieldType(const FieldDescriptor& field)
{
    return FieldTypes.find(static_cast<char>(field.FieldType)) != std::string_view::npos;
}

} // namespace

std::vector<FieldDescriptor> BuildFieldDescriptors(int16_t fieldCount)
{
    std::vector<FieldDescriptor> fields;
    FieldDefinitionPageStore& pages = FieldDefinitionPages();
    for (int16_t n = 1; n <= std::min(fieldCount, MaxFieldCount); ++n) {
        FieldDescriptor field = DescriptorOf(pages.FieldRow(n));
        if (HasFieldType(field))
            fields.push_back(field);
    }
    return fields;
}

void StoreFieldDefinitions()
{
    TableState& table = Table();
    const std::vector<FieldDescriptor> fields = BuildFieldDescriptors(table.FieldCount);
    for (std::size_t i = 0; i < fields.size(); ++i)
        table.Fields[i + 1] = fields[i];
    table.FieldCount = static_cast<int16_t>(fields.size());
}
