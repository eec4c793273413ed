// Signal handling while the terminal is ours: SIGWINCH becomes a readable pipe, fatal signals give the
// terminal back before the program dies.
#pragma once

#include <string>

// Holds the process's handlers for its lifetime and puts the previous ones back; only one may exist.
class TerminalSignals {
public:
    // restoreBytes, written to outputFd, leave the terminal as the shell had it (mouse off, main screen, cursor
    // shown); the tty modes of inputFd are put back to those it has now.
    TerminalSignals(int inputFd, int outputFd, std::string restoreBytes);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // Readable after a SIGWINCH; TakeResize empties it and says whether one came.
    int ResizeFd() const;
    bool TakeResize();
};
