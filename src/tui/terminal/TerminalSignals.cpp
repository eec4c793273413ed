// Async-signal-safe restore: only write(), tcsetattr() and re-raising happen inside a handler.
#include "tui/terminal/TerminalSignals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace {

// Gives the terminal back when a fatal signal hits and turns window size changes into a readable
// pipe. The constructor fills the file-level state first and installs the handlers last, since a
// handler gets nothing but the signal number and finds the rest here. OnResize puts a byte in the
// pipe, TakeResize drains it in normal code, and OnFatal restores the terminal and then lets the
// signal end the process.
constexpr std::array fatalSignals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// What the handlers need, set before they are installed and never changed while they are.
int inputTty = -1;
int outputTty = -1;
termios savedModes{};
bool modesSaved = false;
std::array<char, 256> restoreBytes{};
size_t restoreLength = 0;
std::array<int, 2> resizePipe{-1, -1};
struct sigaction previousResize{};
std::array<struct sigaction, fatalSignals.size()> previousFatal{};

void OnResize(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const char byte = 1;
    // The pipe does not block, so a full one just drops the byte; those already in it keep the
    // read end readable.
    [[maybe_unused]] const auto written = write(resizePipe[1], &byte, 1);
    errno = saved;
}

void OnFatal(int signalNumber)
{
    [[maybe_unused]] const auto written = write(outputTty, restoreBytes.data(), restoreLength);
    if (modesSaved) {
        tcsetattr(inputTty, TCSANOW, &savedModes);
    }
    // The signal is blocked while its handler runs, so the raise below stays pending and the
    // default action follows once this returns.
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void Install(int signalNumber, void (*handler)(int), struct sigaction* previous)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signalNumber, &action, previous);
}

}  // namespace

TerminalSignals::TerminalSignals(int inputFd, int outputFd, std::string bytes)
{
    inputTty = inputFd;
    outputTty = outputFd;
    modesSaved = tcgetattr(inputFd, &savedModes) == 0;
    restoreLength = std::min(bytes.size(), restoreBytes.size());
    std::memcpy(restoreBytes.data(), bytes.data(), restoreLength);
    // Made before any handler is installed, so a failure throws with the old handlers still in
    // place.
    if (pipe2(resizePipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    Install(SIGWINCH, OnResize, &previousResize);
    for (size_t i = 0; i < fatalSignals.size(); ++i) {
        Install(fatalSignals[i], OnFatal, &previousFatal[i]);
    }
}

TerminalSignals::~TerminalSignals()
{
    // The old handlers go back before the pipe closes, or a late SIGWINCH would write to a closed
    // descriptor.
    for (size_t i = 0; i < fatalSignals.size(); ++i) {
        sigaction(fatalSignals[i], &previousFatal[i], nullptr);
    }
    sigaction(SIGWINCH, &previousResize, nullptr);
    close(resizePipe[0]);
    close(resizePipe[1]);
    resizePipe = {-1, -1};
    inputTty = -1;
    outputTty = -1;
}

int TerminalSignals::ResizeFd() const
{
    return resizePipe[0];
}

bool TerminalSignals::TakeResize()
{
    bool resized = false;
    char buffer[64];
    while (read(resizePipe[0], buffer, sizeof buffer) > 0) {
        resized = true;
    }
    return resized;
}
