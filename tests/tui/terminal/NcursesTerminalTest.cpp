// The ncurses backend on a pseudo-terminal: what reaches the terminal, and input decoded from its bytes.
#include "tui/terminal/NcursesTerminal.h"

#include "tui/KeyCodes.h"
#include "tui/terminal/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <string_view>
#include <vector>

namespace {

class NcursesTerminalTest : public testing::Test {
protected:
    PseudoTerminal pty{80, 25};
    std::optional<NcursesTerminal> terminal;

    void SetUp() override
    {
        terminal.emplace(NcursesTerminal::Options{pty.SlaveFd(), pty.SlaveFd(), "xterm-256color"});
        terminal->Flush();
        pty.TakeOutput();
    }

    void Write(int x, int y, std::initializer_list<ScreenCell> cells)
    {
        terminal->WriteCells(x, y, std::span(cells.begin(), cells.size()));
    }
};

bool Contains(const std::string& haystack, std::string_view needle)
{
    return haystack.find(needle) != std::string::npos;
}

}  // namespace

TEST_F(NcursesTerminalTest, ControlBytesInCellsAreShownAsGlyphsNeverSent)
{
    Write(10, 5, {{'A', 0x1F}, {0x1B, 0x1F}, {0x07, 0x1F}, {0x0D, 0x1F}, {0x00, 0x1F}, {0xC9, 0x1F}, {0x7F, 0x1F}});
    terminal->Flush();
    const std::string output = pty.TakeOutput();
    EXPECT_TRUE(Contains(output, "A\u2190\u2022\u266A \u2554\u2302")) << output;
    EXPECT_FALSE(Contains(output, "\x07"));
    EXPECT_FALSE(Contains(output, "\r"));
}

TEST_F(NcursesTerminalTest, OnlyChangedCellsAreSentAgain)
{
    std::array<ScreenCell, 80> row;
    row.fill({'x', 0x1E});
    for (int y = 0; y < 25; ++y) {
        terminal->WriteCells(0, y, row);
    }
    terminal->Flush();
    EXPECT_GT(pty.TakeOutput().size(), 2000u);

    for (int y = 0; y < 25; ++y) {
        terminal->WriteCells(0, y, row);  // the same again
    }
    Write(40, 12, {{'y', 0x1E}});
    terminal->Flush();
    const std::string output = pty.TakeOutput();
    EXPECT_TRUE(Contains(output, "y"));
    EXPECT_LT(output.size(), 64u) << output;
}

TEST_F(NcursesTerminalTest, KeysAndMouseAreDecodedFromTheTty)
{
    pty.Type("\x1b[1;2Q\x1b[1;5R\x1b[1;3P\x1b" "3\x1b[<0;5;6M");
    const std::array<uint16_t, 4> expected{kbShiftF2, kbCtrlF3, kbAltF1, kbAlt3};
    for (uint16_t code : expected) {
        auto event = terminal->ReadInput(2000);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->keyCode, code);
    }
    auto mouse = terminal->ReadInput(2000);
    ASSERT_TRUE(mouse);
    EXPECT_EQ(mouse->kind, InputKind::Mouse);
    EXPECT_EQ(mouse->x, 4);
    EXPECT_EQ(mouse->y, 5);

    pty.Type("\x1b");
    auto esc = terminal->ReadInput(2000);
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->keyCode, kbEsc);
    EXPECT_FALSE(terminal->ReadInput(20));
}

TEST_F(NcursesTerminalTest, ResizeIsFollowedAndASmallTerminalGetsANotice)
{
    pty.SetSize(100, 30);
    raise(SIGWINCH);
    auto event = terminal->ReadInput(2000);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, InputKind::Resize);
    EXPECT_EQ(terminal->Width(), 100);
    EXPECT_EQ(terminal->Height(), 30);

    pty.SetSize(60, 20);
    raise(SIGWINCH);
    ASSERT_TRUE(terminal->ReadInput(2000));
    EXPECT_EQ(terminal->Width(), 80);  // the framework keeps its 80x25
    EXPECT_EQ(terminal->Height(), 25);
    Write(0, 0, {{'Q', 0x07}});
    terminal->Flush();
    const std::string notice = pty.TakeOutput();
    EXPECT_TRUE(Contains(notice, "This terminal is 60x20.")) << notice;
    EXPECT_TRUE(Contains(notice, "at least 80x25."));
    EXPECT_FALSE(Contains(notice, "Q"));
    pty.Type("\x1b[<0;5;5Mk");
    auto key = terminal->ReadInput(2000);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->kind, InputKind::Key) << "a click on the hidden screen came through";

    pty.SetSize(80, 25);
    raise(SIGWINCH);
    ASSERT_TRUE(terminal->ReadInput(2000));
    terminal->Flush();
    EXPECT_TRUE(Contains(pty.TakeOutput(), "Q"));  // drawn again whole once it fits
}

TEST_F(NcursesTerminalTest, SuspendHandsTheTerminalBackAndResumeTakesItAgain)
{
    terminal->Suspend();
    const std::string suspended = pty.TakeOutput();
    EXPECT_TRUE(Contains(suspended, "\x1b[?1000l")) << "mouse reporting still on";
    EXPECT_TRUE(Contains(suspended, "\x1b[?1049l")) << "still on the alternate screen";

    Write(0, 0, {{'R', 0x07}});
    terminal->Resume();
    terminal->Flush();
    const std::string resumed = pty.TakeOutput();
    EXPECT_TRUE(Contains(resumed, "\x1b[?1000h"));
    EXPECT_TRUE(Contains(resumed, "\x1b[?1049h"));
    EXPECT_TRUE(Contains(resumed, "R"));
}

TEST_F(NcursesTerminalTest, ClosingRestoresTheTerminal)
{
    terminal.reset();
    const std::string output = pty.TakeOutput();
    EXPECT_TRUE(Contains(output, "\x1b[?1000l"));
    EXPECT_TRUE(Contains(output, "\x1b[?1049l"));
}

// Bright foregrounds are real colours where the terminal has sixteen, bold where it has eight; the blink
// bit never blinks.
TEST(NcursesTerminalColours, BrightAndBlinkPerTerminal)
{
    struct Row {
        const char* term;
        uint8_t attr;
        std::vector<std::string_view> present;
        std::vector<std::string_view> absent;
    };
    const Row rows[] = {
        {"xterm-256color", 0x1F, {"\x1b[97m", "\x1b[44m"}, {"1m"}},
        {"xterm-256color", 0x9F, {"\x1b[97m", "\x1b[44m"}, {"5m", "1m"}},
        {"xterm-256color", 0x4E, {"\x1b[93m", "\x1b[41m"}, {}},
        {"xterm", 0x1F, {"\x1b[0;1m", "\x1b[37m", "\x1b[44m"}, {"5m"}},
        {"xterm", 0xCE, {"\x1b[0;1m", "\x1b[33m", "\x1b[41m"}, {"5m"}},
        {"xterm", 0x30, {"\x1b[30m", "\x1b[46m"}, {"1m"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.term) + " attribute " + std::to_string(row.attr));
        PseudoTerminal pty(80, 25);
        NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), row.term});
        terminal.Flush();
        pty.TakeOutput();
        const std::array<ScreenCell, 1> cell{{{'#', row.attr}}};
        terminal.WriteCells(3, 3, cell);
        terminal.Flush();
        const std::string output = pty.TakeOutput();
        for (std::string_view wanted : row.present) {
            EXPECT_TRUE(Contains(output, wanted)) << output;
        }
        for (std::string_view unwanted : row.absent) {
            EXPECT_FALSE(Contains(output, unwanted)) << output;
        }
    }
}
