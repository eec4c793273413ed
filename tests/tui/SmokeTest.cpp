/*
 * Runs a whole program once on the headless terminal: Alt-F and Enter choose the one menu item, F2
 * uses the status line, and the application must receive both commands.
 */
#include "TestApp.h"

#include "tui/TWindow.h"
#include "util/CommandNumbers.h"

#include <gtest/gtest.h>

TEST(Smoke, WindowOnDesktop)
{
    HeadlessTerminal term;
    TestApp app(term, {SubMenu("~F~ile", {MenuItem("~O~pen", 100, kbF3, "F3")})},
                {{"~F2~ Next", kbF2, 135}, {"", kbAltX, cmQuit}});
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(5, 2, 40, 12), "Hello", 1));
    term.PushKey(kbAltF);
    term.PushKey(kbEnter);
    term.PushKey(kbF2);
    app.Run();
    std::cout << term.Dump();
    EXPECT_EQ(app.commands, (std::vector<uint16_t>{100, 135}));
}
