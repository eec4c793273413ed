#include "export/ExportValue.h"

#include <algorithm>
#include <cstring>

void ExportValue::Append(std::string_view text)
{
    std::size_t taken = std::min(text.size(), chars.size() - length);
    std::copy_n(text.data(), taken, chars.data() + length);
    length += taken;
}

std::string_view TrimRightView(std::string_view text)
{
    text = text.substr(0, ValueTextLimit);
    std::size_t end = text.size();
    // Fields are mostly blank-filled, so eight blanks at a time first.
    constexpr uint64_t EightBlanks = 0x2020202020202020;
    for (uint64_t word; end >= 8; end -= 8) {
        std::memcpy(&word, text.data() + end - 8, 8);
        if (word != EightBlanks)
            break;
    }
    while (end > 0 && text[end - 1] == ' ')
        --end;
    return text.substr(0, end);
}

std::string_view TrimLeftView(std::string_view text)
{
    text = text.substr(0, ValueTextLimit);
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ')
        ++start;
    return text.substr(start);
}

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

std::string_view PrepareValue(std::string_view stored, uint8_t fieldType, std::string_view delimiter,
                              bool convertDates, ExportValue& scratch)
{
    std::string_view value = TrimLeftView(TrimRightView(stored));
    if (!delimiter.empty()) {
        if (std::size_t found = Find(value, delimiter[0]); found < value.size()) {
            scratch = ExportValue(value.substr(0, found));
            scratch.Append(" ");
            scratch.Append(value.substr(found + 1));
            value = scratch.Text();
        }
    }
    if (fieldType == 'D' && convertDates && !value.empty() && IsDigit(value[0])) {
        ExportValue date(Characters(value, 5, 2));
        date.Append("-");
        date.Append(Characters(value, 7, 2));
        date.Append("-");
        date.Append(Characters(value, 3, 2));
        scratch = date;
        value = scratch.Text();
    }
    return value;
}
