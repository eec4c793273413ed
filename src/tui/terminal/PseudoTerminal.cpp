// posix_openpt and a reading thread; the slave is opened without becoming anyone's controlling terminal.
#include "tui/terminal/PseudoTerminal.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

// The slave can be opened only once the master is granted and unlocked. The thread starts last,
// because a throw after it would destroy a joinable std::thread and end the program.
PseudoTerminal::PseudoTerminal(int width, int height)
{
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    }
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        close(master_);
        throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
    }
    SetSize(width, height);
    reader_ = std::thread([this] { ReadLoop(); });
}

PseudoTerminal::~PseudoTerminal()
{
    // The loop notices the flag after at most one poll timeout, about 10 ms. Joining before
    // closing keeps the thread from polling a descriptor already closed or reused.
    stopping_ = true;
    reader_.join();
    close(slave_);
    close(master_);
}

void PseudoTerminal::SetSize(int width, int height)
{
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = static_cast<unsigned short>(height);
    ioctl(master_, TIOCSWINSZ, &size);
}

void PseudoTerminal::Type(std::string_view bytes)
{
    while (!bytes.empty()) {
        // A write may take only part of the bytes, so the rest is offered again; on an error what
        // is left is dropped silently.
        const ssize_t written = write(master_, bytes.data(), bytes.size());
        if (written <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

size_t PseudoTerminal::TotalBytes(int quietMs)
{
    // No real total equals this, so at least one sleep happens. Totals read as 0, 40, 40 take two
    // sleeps and return 40.
    size_t seen = static_cast<size_t>(-1);
    while (total_ != seen) {
        seen = total_;
        std::this_thread::sleep_for(std::chrono::milliseconds(quietMs));
    }
    return seen;
}

std::string PseudoTerminal::TakeOutput(int quietMs)
{
    TotalBytes(quietMs);
    std::lock_guard lock(mutex_);
    // total_ is left alone, so TotalBytes still counts from the opening.
    return std::exchange(output_, {});
}

void PseudoTerminal::ReadLoop()
{
    char buffer[8192];
    while (!stopping_) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, 10) <= 0 || !(fd.revents & POLLIN)) {
            continue;
        }
        const ssize_t count = read(master_, buffer, sizeof buffer);
        // Stored before being counted, so bytes that TotalBytes has seen are already there for
        // TakeOutput.
        if (count > 0 && keep_) {
            std::lock_guard lock(mutex_);
            output_.append(buffer, static_cast<size_t>(count));
        }
        if (count > 0) {
            total_ += static_cast<size_t>(count);
        }
    }
}
