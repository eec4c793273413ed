// A program on the headless terminal, with the desktop, a menu bar and a status line to test with.
#pragma once

#include "tui/TApplication.h"
#include "tui/TDeskTop.h"
#include "tui/TMenuBar.h"
#include "tui/TStatusLine.h"
#include "tui/terminal/HeadlessTerminal.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TestApp : public TApplication {
public:
    explicit TestApp(Terminal& term, std::vector<TMenuItem> menu = {}, std::vector<TStatusItem> keys = {})
        : TApplication(term), menuItems(std::move(menu)), statusItems(std::move(keys))
    {
        CreateViews();
        Repaint();
    }

    std::unique_ptr<TMenuBar> InitMenuBar(const TRect& r) override
    {
        return std::make_unique<TMenuBar>(r, menuItems);
    }
    std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r) override
    {
        return std::make_unique<TStatusLine>(r, std::vector<TStatusDef>{TStatusDef{0, 0xFFFF, statusItems}});
    }
    // Commands that reach the application unhandled, in order.
    void HandleEvent(TEvent& event) override
    {
        TApplication::HandleEvent(event);
        if (event.what == evCommand) {
            commands.push_back(event.message.command);
            ClearEvent(event);
        } else if (event.what == evMouseDown) {
            presses.push_back(event.mouse.where);
        }
    }

    std::vector<uint16_t> commands;
    std::vector<TPoint> presses; // mouse presses no view took

private:
    std::vector<TMenuItem> menuItems;
    std::vector<TStatusItem> statusItems;
};

// Every cell of a row as text (CP437 bytes), trimmed of trailing blanks.
inline std::string Row(const HeadlessTerminal& term, int y)
{
    std::string text = term.RowText(y);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
