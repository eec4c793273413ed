// Bytes the whole framework sends to the terminal for one keystroke in an input line of a dialog: the
// keystroke goes through the dialog, the screen is composed and the backend sends what changed.
#include "tui/TApplication.h"
#include "tui/TDeskTop.h"
#include "tui/TWindow.h"
#include "tui/controls/TDialog.h"
#include "tui/controls/TInputLine.h"
#include "tui/terminal/CharacterKey.h"
#include "tui/terminal/NcursesTerminal.h"
#include "tui/terminal/PseudoTerminal.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Types up to 60 characters (the line scrolls past its 38 visible columns) and deletes them again with
// Backspace, over and over: every step is one keystroke.
void InputLineKeystroke(benchmark::State& state)
{
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color"});
    TApplication application(terminal);
    application.CreateViews();
    auto dialog = std::make_unique<TDialog>(TRect(10, 8, 70, 14), "Input");
    auto* line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 40, 3), 255));
    auto* shown = TProgram::deskTop->Insert(std::move(dialog));
    shown->Select();
    line->Select();
    application.Repaint();
    const size_t before = pty.TotalBytes();
    bool typing = true;
    bool filled = false;
    uint8_t letter = 'a';
    for (auto _ : state) {
        TEvent key = TEvent::Key(typing ? CharacterKey(letter).keyCode : CharacterKey(0x08).keyCode);
        application.HandleEvent(key);
        application.Repaint();
        const auto length = line->Text().size();
        if (typing && length == 60) {
            typing = false;
            filled = true;
        } else if (!typing && length == 0) {
            typing = true;
            letter = letter == 'z' ? 'a' : static_cast<uint8_t>(letter + 1);
        }
    }
    if (!filled && state.iterations() > 120) {
        state.SkipWithError("the keys did not reach the input line");
    }
    const double bytes = static_cast<double>(pty.TotalBytes() - before);
    state.counters["bytes_per_keystroke"] = bytes / static_cast<double>(state.iterations());
}
BENCHMARK(InputLineKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Composing the whole screen from the views (desktop, a window, a dialog, menu bar and status line) and
// handing it to the backend, which finds nothing changed: the framework's share of every update.
void FrameworkRepaint(benchmark::State& state)
{
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color"});
    TApplication application(terminal);
    application.CreateViews();
    TProgram::deskTop->Insert(std::make_unique<TWindow>(TRect(0, 0, 60, 18), "Window", 1));
    auto dialog = std::make_unique<TDialog>(TRect(10, 8, 70, 14), "Input");
    dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 40, 3), 255));
    TProgram::deskTop->Insert(std::move(dialog));
    application.Repaint();
    for (auto _ : state) {
        application.Repaint();
    }
}
BENCHMARK(FrameworkRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
