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

// One keystroke after another in a 38-column input line of a dialog, each letter unlike the one before so
// every shifted column really changes. Typing (argument 0): the text grows to 30 characters and is erased
// again, the cursor moving within the line. Scrolling (argument 1): the text runs between 40 and 60
// characters, so every character typed or erased shifts the visible part by one column.
void InputLineKeystroke(benchmark::State& state)
{
    const bool scrolling = state.range(0) == 1;
    const size_t shortest = scrolling ? 40 : 0;
    const size_t longest = scrolling ? 60 : 30;
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color", ColourMode::Palette16});
    TApplication application(terminal);
    application.CreateViews();
    auto dialog = std::make_unique<TDialog>(TRect(10, 8, 70, 14), "Input");
    auto* line = dialog->Insert(std::make_unique<TInputLine>(TRect(2, 2, 40, 3), 255));
    auto* shown = TProgram::deskTop->Insert(std::move(dialog));
    shown->Select();
    line->Select();
    uint8_t letter = 'a';
    const auto press = [&](uint8_t ch) {
        TEvent key = TEvent::Key(CharacterKey(ch).keyCode);
        application.HandleEvent(key);
        application.Repaint();
    };
    const auto nextLetter = [&letter] {
        letter = letter == 'z' ? 'a' : static_cast<uint8_t>(letter + 1);
        return letter;
    };
    while (line->Text().size() < shortest) {
        press(nextLetter());
    }
    application.Repaint();
    const size_t before = pty.TotalBytes();
    bool typing = true;
    bool grew = false;
    for (auto _ : state) {
        press(typing ? nextLetter() : 0x08);
        const size_t length = line->Text().size();
        grew = grew || length > shortest;
        if (length >= longest || length <= shortest) {
            typing = length <= shortest;
        }
    }
    if (!grew || (scrolling && line->FirstPos() == 0)) {
        state.SkipWithError("the keys did not reach the input line, or it did not scroll");
    }
    const double bytes = static_cast<double>(pty.TotalBytes() - before);
    state.counters["bytes_per_keystroke"] = bytes / static_cast<double>(state.iterations());
    state.SetLabel(scrolling ? "each key scrolls the line" : "typing and erasing within the line");
}
BENCHMARK(InputLineKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Composing the whole screen from the views (desktop, a window, a dialog, menu bar and status line) and
// handing it to the backend, which finds nothing changed: the framework's share of every update.
void FrameworkRepaint(benchmark::State& state)
{
    PseudoTerminal pty(80, 25);
    pty.KeepOutput(false);
    NcursesTerminal terminal({pty.SlaveFd(), pty.SlaveFd(), "xterm-256color", ColourMode::Palette16});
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
