// A pseudo-terminal pair for tests and benchmarks: the real backend runs on its slave side, and what it
// writes is collected (and can be counted) on the master side.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class PseudoTerminal {
public:
    // Opens the pair with the given size; a thread keeps reading the master so the backend never blocks.
    PseudoTerminal(int width, int height);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int SlaveFd() const { return slave_; }
    // Changes the size as a terminal window would (the process gets SIGWINCH from a controlling tty only,
    // so callers raise it themselves).
    void SetSize(int width, int height);
    // Bytes typed at the terminal.
    void Type(std::string_view bytes);
    // Waits until the output has been quiet for quietMs and gives everything written since the last call.
    std::string TakeOutput(int quietMs = 30);
    // Every byte written since the pair was opened, once the output has been quiet for quietMs.
    size_t TotalBytes(int quietMs = 30);
    // Whether TakeOutput keeps the bytes (a benchmark that only counts sets false to keep memory flat).
    void KeepOutput(bool keep) { keep_ = keep; }

private:
    void ReadLoop();

    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> keep_{true};
    std::atomic<size_t> total_{0};
    std::mutex mutex_;
    std::string output_;  // guarded by mutex_
    std::thread reader_;
};
