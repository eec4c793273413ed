// Padding values into an export line, which never grows past its limit.
#include "export/ExportLine.h"

#include "export/ExportValue.h"

#include <algorithm>

namespace {

// The width the pad rules use: never below 0 or above 80.
std::size_t PadWidth(int width)
{
    return static_cast<std::size_t>(std::clamp(width, 0, static_cast<int>(ValueTextLimit)));
}

} // namespace

void ExportLine::AppendPadLeft(std::string_view text, int width)
{
    std::size_t padWidth = PadWidth(width);
    text = text.substr(0, std::min(ValueTextLimit, padWidth));
    AppendBlanks(padWidth - text.size());
    Append(text);
}

void ExportLine::AppendPadRight(std::string_view text, int width)
{
    std::size_t padWidth = PadWidth(width);
    text = text.substr(0, std::min(ValueTextLimit, padWidth));
    Append(text);
    AppendBlanks(padWidth - text.size());
}
