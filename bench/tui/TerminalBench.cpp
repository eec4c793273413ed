// What the ncurses backend costs on a real (pseudo) terminal: time and bytes for a full-screen redraw, one from
// nothing, and the small update one keystroke makes.
#include "tui/terminal/NcursesTerminal.h"
#include "tui/terminal/PseudoTerminal.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

using Row = std::array<ScreenCell, 80>;

// A screen like the program's: a blue desktop shade, a gray dialog, highlighted letters. The two phases
// share no row, so the terminal library cannot redraw one as the other scrolled.
Row PatternRow(int y, int phase)
{
    Row row;
    const char first = phase == 0 ? 'A' : 'a';
    for (int x = 0; x < 80; ++x) {
        const bool dialog = x >= 10 && x < 70 && y >= 4 && y < 20;
        const char32_t ch = dialog ? static_cast<char32_t>(first + (x * 7 + y * 3) % 26) : U'░';
        const uint8_t attr = dialog ? static_cast<uint8_t>((x % 7 == 0) ? 0x7E : 0x70) : 0x17;
        row[static_cast<size_t>(x)] = {ch, attr};
    }
    return row;
}

void FullScreenRedraw(benchmark::State& state)
{
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color"});
    std::array<std::array<Row, 25>, 2> screens;
    for (int phase = 0; phase < 2; ++phase) {
        for (int y = 0; y < 25; ++y) {
            screens[static_cast<size_t>(phase)][static_cast<size_t>(y)] = PatternRow(y, phase);
        }
    }
    terminal.Flush();
    const size_t before = pty.TotalBytes();
    int phase = 0;
    for (auto _ : state) {
        phase ^= 1;
        for (int y = 0; y < 25; ++y) {
            terminal.WriteCells(0, y, screens[static_cast<size_t>(phase)][static_cast<size_t>(y)]);
        }
        terminal.Flush();
    }
    const double bytes = static_cast<double>(pty.TotalBytes() - before);
    state.counters["bytes_per_redraw"] = bytes / static_cast<double>(state.iterations());
}
BENCHMARK(FullScreenRedraw)->Unit(benchmark::kMicrosecond);

// The whole screen drawn from nothing, as after the terminal was handed back and taken again (the bytes
// that hand it over and take it back are counted too).
void RedrawFromNothing(benchmark::State& state)
{
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color"});
    terminal.Flush();
    const size_t before = pty.TotalBytes();
    for (auto _ : state) {
        terminal.Suspend();
        terminal.Resume();
        for (int y = 0; y < 25; ++y) {
            terminal.WriteCells(0, y, PatternRow(y, 0));
        }
        terminal.Flush();
    }
    const double bytes = static_cast<double>(pty.TotalBytes() - before);
    state.counters["bytes_per_redraw"] = bytes / static_cast<double>(state.iterations());
}
BENCHMARK(RedrawFromNothing)->Unit(benchmark::kMicrosecond);

// One character typed into an input line: that cell changes and the cursor moves one column on.
void KeystrokeUpdate(benchmark::State& state)
{
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color"});
    for (int y = 0; y < 25; ++y) {
        terminal.WriteCells(0, y, PatternRow(y, 0));
    }
    terminal.SetCursor(20, 10, CursorShape::Underline);
    terminal.Flush();
    const size_t before = pty.TotalBytes();
    int column = 20;
    uint8_t letter = 'a';
    for (auto _ : state) {
        const std::array<ScreenCell, 1> typed{{{letter, 0x1F}}};
        terminal.WriteCells(column, 10, typed);
        if (++column == 60) {  // each pass over the line types the next letter, so every cell changes
            column = 20;
            letter = letter == 'z' ? 'a' : static_cast<uint8_t>(letter + 1);
        }
        terminal.SetCursor(column, 10, CursorShape::Underline);
        terminal.Flush();
    }
    const double bytes = static_cast<double>(pty.TotalBytes() - before);
    state.counters["bytes_per_keystroke"] = bytes / static_cast<double>(state.iterations());
}
BENCHMARK(KeystrokeUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
