// Rewriting a stored field value into the form the export writes.
#include "export/ExportValue.h"


namespace {

// Characters from..from+count-1 (1-based) of text, as far as it has them.
std::string_view Characters(std::string_view text, std::size_t from, std::size_t count)
{
    if (from > text.size())
        return {};
    return text.substr(from - 1, count);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Position of c in text, or text.size(); values are short, so a plain loop beats a library call.
std::size_t Find(std::string_view text, char c)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] != c)
        ++i;
    return i;
}

} // namespace

std::string_view RewriteValue(std::string_view value, uint8_t fieldType, std::string_view delimiter,
                              bool convertDates, ExportValue& scratch)
{
    if (!delimiter.empty()) {
        if (std::size_t found = Find(value, delimiter[0]); found < value.size()) {
            scratch.Clear();
            scratch.Append(value.substr(0, found));
            scratch.Append(" ");
            scratch.Append(value.substr(found + 1));
            value = scratch.Text();
        }
    }
    if (fieldType == 'D' && convertDates && !value.empty() && IsDigit(value[0])) {
        // Built aside first: value may lie in scratch itself.
        if (value.size() >= 8) {
            const char date[8] = {value[4], value[5], '-', value[6], value[7], '-', value[2], value[3]};
            scratch.Clear();
            scratch.Append({date, 8});
            return scratch.Text();
        }
        ExportValue date;
        date.Append(Characters(value, 5, 2));
        date.Append("-");
        date.Append(Characters(value, 7, 2));
        date.Append("-");
        date.Append(Characters(value, 3, 2));
        scratch.Clear();
        scratch.Append(date.Text());
        value = scratch.Text();
    }
    return value;
}
