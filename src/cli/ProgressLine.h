// A one-line progress indicator on standard error, shown only when that is a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

class ProgressLine {
public:
    ProgressLine(std::FILE* stream, std::string label, uint64_t total);
    // Shows `done` of the total, at most ten times a second.
    void Show(uint64_t done);
    // Removes the line.
    void Clear();

private:
    std::FILE* stream;
    std::string label;
    uint64_t total;
    bool shown = false;
    bool onTerminal;
    std::chrono::steady_clock::time_point started;
    std::chrono::steady_clock::time_point lastShown;
};
