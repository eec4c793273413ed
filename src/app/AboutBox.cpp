// The about box.
#include "app/AboutBox.h"

#include "tui/TDeskTop.h"
#include "tui/TProgram.h"
#include "util/MessageBox.h"

const std::vector<std::string>& AboutText()
{
    static const std::vector<std::string> lines{"          Tabulo Ver 2.1 Release      "};
    return lines;
}

void AboutBox(const std::vector<std::string>& lines, uint16_t options)
{
    constexpr int width = 46;
    constexpr int height = 12;
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    MessageBounds bounds;
    if (TProgram::deskTop != nullptr) {
        bounds.left = (TProgram::deskTop->size.x - width) / 2;
        bounds.top = (TProgram::deskTop->size.y - height) / 2;
    }
    bounds.right = bounds.left + width;
    bounds.bottom = bounds.top + height;
    MessageBoxRect(bounds, text, options);
}
