// The ncurses backend. ncurses only draws and keeps the tty modes; input bytes are read and decoded here,
// so every terminal's keys go through the same tested decoder.
#include "tui/terminal/NcursesTerminal.h"

#include "tui/KeyCodes.h"
#include "tui/terminal/Cp437.h"
#include "tui/terminal/TerminalSignals.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <stdexcept>
#include <sys/ioctl.h>
#include <unistd.h>

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace {

// Button presses, releases and drags, reported in the SGR form that has no 223-column limit.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// The PC's colour order (blue first) in the terminal's (red first).
constexpr std::array<short, 8> kCursesColour{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Glyphs need a UTF-8 locale whatever the user's is; the C.UTF-8 locale is always there on Linux.
void UseUtf8Locale()
{
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
}

std::string TerminfoString(const char* name)
{
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return value;
}

struct TerminfoKey {
    const char* name;
    uint16_t keyCode;
    uint16_t shiftState;
};

// The keys whose terminfo names are standard; shifted F keys are kf13-kf22 wherever they are defined.
constexpr std::array<TerminfoKey, 35> kTerminfoKeys{{
    {"kf1", kbF1, 0}, {"kf2", kbF2, 0}, {"kf3", kbF3, 0}, {"kf4", kbF4, 0}, {"kf5", kbF5, 0},
    {"kf6", kbF6, 0}, {"kf7", kbF7, 0}, {"kf8", kbF8, 0}, {"kf9", kbF9, 0}, {"kf10", kbF10, 0},
    {"kf11", kbF11, 0}, {"kf12", kbF12, 0},
    {"kf13", kbShiftF1, kbLeftShift}, {"kf14", kbShiftF2, kbLeftShift}, {"kf15", kbShiftF3, kbLeftShift},
    {"kf16", kbShiftF4, kbLeftShift}, {"kf17", kbShiftF5, kbLeftShift}, {"kf18", kbShiftF6, kbLeftShift},
    {"kf19", kbShiftF7, kbLeftShift}, {"kf20", kbShiftF8, kbLeftShift}, {"kf21", kbShiftF9, kbLeftShift},
    {"kf22", kbShiftF10, kbLeftShift},
    {"kcuu1", kbUp, 0}, {"kcud1", kbDown, 0}, {"kcuf1", kbRight, 0}, {"kcub1", kbLeft, 0},
    {"khome", kbHome, 0}, {"kend", kbEnd, 0}, {"kpp", kbPgUp, 0}, {"knp", kbPgDn, 0},
    {"kich1", kbIns, 0}, {"kdch1", kbDel, 0}, {"kcbt", kbShiftTab, kbLeftShift},
    {"kDC", kbShiftDel, kbLeftShift}, {"kIC", kbShiftIns, kbLeftShift},
}};

}  // namespace

NcursesTerminal::NcursesTerminal(const Options& options) : options_(options), start_(std::chrono::steady_clock::now())
{
    UseUtf8Locale();
    output_.reset(fdopen(dup(options.outputFd), "w"));
    input_.reset(fdopen(dup(options.inputFd), "r"));
    if (!output_ || !input_) {
        throw std::runtime_error(std::string("cannot use the terminal: ") + std::strerror(errno));
    }
    screen_ = newterm(options.termType, output_.get(), input_.get());
    if (screen_ == nullptr) {
        throw std::runtime_error("cannot use the terminal: unknown terminal type or not a terminal");
    }
    try {
        raw();
        noecho();
        nonl();
        keypad(stdscr, TRUE);  // the terminal sends the sequences its description names
        intrflush(stdscr, FALSE);
        SetUpColours();
        decoder_ = InputDecoder(TerminalKeys());
        signals_ = std::make_unique<TerminalSignals>(options.outputFd, std::string(kMouseOff) + TerminfoString("sgr0") +
                                                                           TerminfoString("cnorm") + TerminfoString("rmcup"));
    } catch (...) {
        endwin();
        delscreen(screen_);
        throw;
    }
    SetMouseReporting(true);
    FollowTerminalSize();
    ready_.clear();  // the first size is no news
}

NcursesTerminal::~NcursesTerminal()
{
    if (!suspended_) {
        SetMouseReporting(false);
        curs_set(1);
        endwin();
    }
    signals_.reset();
    delscreen(screen_);
}

std::vector<InputDecoder::KeySequence> NcursesTerminal::TerminalKeys() const
{
    std::vector<InputDecoder::KeySequence> keys;
    for (const TerminfoKey& key : kTerminfoKeys) {
        std::string bytes = TerminfoString(key.name);
        if (!bytes.empty()) {
            keys.push_back({std::move(bytes), key.keyCode, key.shiftState});
        }
    }
    return keys;
}

void NcursesTerminal::SetUpColours()
{
    if (!has_colors() || start_color() == ERR) {
        return;
    }
    colours_ = true;
    use_default_colors();  // pair 0 is the terminal's own, so ending an update costs one short reset
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= 129;
    const int foregrounds = sixteenColours_ ? 16 : 8;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < foregrounds; ++foreground) {
            const short colour = static_cast<short>(kCursesColour[static_cast<size_t>(foreground & 7)] + (foreground & 8));
            const int pair = sixteenColours_ ? 1 + background * 16 + foreground : background * 8 + (7 - foreground);
            if (pair > 0 && pair < COLOR_PAIRS) {
                init_pair(static_cast<short>(pair), colour, kCursesColour[static_cast<size_t>(background)]);
            }
        }
    }
}

void NcursesTerminal::SetMouseReporting(bool on)
{
    fflush(output_.get());
    const char* bytes = on ? kMouseOn : kMouseOff;
    [[maybe_unused]] const auto written = write(options_.outputFd, bytes, std::strlen(bytes));
}

void NcursesTerminal::FollowTerminalSize()
{
    winsize size{};
    if (ioctl(options_.outputFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        realWidth_ = size.ws_col;
        realHeight_ = size.ws_row;
    }
    resizeterm(realHeight_, realWidth_);
    const int width = std::max(realWidth_, kMinimumWidth);
    const int height = std::max(realHeight_, kMinimumHeight);
    std::vector<ScreenCell> cells(static_cast<size_t>(width * height));
    for (int y = 0; y < std::min(height, height_); ++y) {
        for (int x = 0; x < std::min(width, width_); ++x) {
            cells[static_cast<size_t>(y * width + x)] = cells_.empty() ? ScreenCell{} : cells_[static_cast<size_t>(y * width_ + x)];
        }
    }
    cells_ = std::move(cells);
    width_ = width;
    height_ = height;
    shown_.clear();
    clearok(curscr, TRUE);
    InputEvent event;
    event.kind = InputKind::Resize;
    event.x = width_;
    event.y = height_;
    event.timeMs = NowMs();
    ready_.push_back(event);
}

void NcursesTerminal::WriteCells(int x, int y, std::span<const ScreenCell> cells)
{
    if (y < 0 || y >= height_) {
        return;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = x + static_cast<int>(i);
        if (column >= 0 && column < width_) {
            cells_[static_cast<size_t>(y * width_ + column)] = cells[i];
        }
    }
}

void NcursesTerminal::SetCursor(int x, int y, CursorShape shape)
{
    cursorX_ = x;
    cursorY_ = y;
    cursorShape_ = shape;
}

void NcursesTerminal::Flush()
{
    if (suspended_) {
        return;
    }
    if (realWidth_ < kMinimumWidth || realHeight_ < kMinimumHeight) {
        DrawSmallNotice();
    } else {
        DrawChangedCells();
        PlaceCursor();
    }
    refresh();
}

void NcursesTerminal::DrawSmallNotice()
{
    if (!shown_.empty() || shownCursorVisibility_ != 0) {
        erase();
        curs_set(0);
        shownCursorVisibility_ = 0;
    }
    shown_.clear();
    const std::string notice[] = {
        "This terminal is " + std::to_string(realWidth_) + "x" + std::to_string(realHeight_) + ".",
        "Please make it at least " + std::to_string(kMinimumWidth) + "x" + std::to_string(kMinimumHeight) + ".",
    };
    for (int i = 0; i < 2; ++i) {
        const std::string& line = notice[i];
        const int length = std::min(static_cast<int>(line.size()), realWidth_);
        mvaddnstr(std::max(0, realHeight_ / 2 - 1 + i), std::max(0, (realWidth_ - length) / 2), line.c_str(), length);
    }
}

void NcursesTerminal::DrawChangedCells()
{
    const bool whole = shown_.size() != cells_.size();
    if (whole) {
        shown_.assign(cells_.size(), ScreenCell{});
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const size_t at = static_cast<size_t>(y * width_ + x);
            const ScreenCell& cell = cells_[at];
            if (!whole && cell == shown_[at]) {
                continue;
            }
            shown_[at] = cell;
            const int foreground = cell.attr & 0x0F;
            const int background = (cell.attr >> 4) & 0x07;  // the blink bit is ignored
            attr_t attributes = A_NORMAL;
            int pair = 0;
            if (sixteenColours_) {
                pair = 1 + background * 16 + foreground;
            } else if (colours_) {
                pair = background * 8 + (7 - (foreground & 7));
                attributes = (foreground & 8) ? A_BOLD : A_NORMAL;
            } else {
                attributes = (background != 0 ? A_REVERSE : A_NORMAL) | ((foreground & 8) ? A_BOLD : A_NORMAL);
            }
            const wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
            cchar_t shown;
            setcchar(&shown, glyph, attributes, static_cast<short>(pair), nullptr);
            mvadd_wch(y, x, &shown);
        }
    }
}

void NcursesTerminal::PlaceCursor()
{
    const bool inside = cursorX_ >= 0 && cursorX_ < width_ && cursorY_ >= 0 && cursorY_ < height_;
    const int visibility = !inside || cursorShape_ == CursorShape::Hidden ? 0 : cursorShape_ == CursorShape::Block ? 2 : 1;
    if (visibility != shownCursorVisibility_) {
        curs_set(visibility);
        shownCursorVisibility_ = visibility;
    }
    // A hidden cursor stays wherever the last cell left it, which saves a move per update.
    leaveok(stdscr, visibility == 0 ? TRUE : FALSE);
    if (visibility != 0) {
        move(cursorY_, cursorX_);
    }
}

uint32_t NcursesTerminal::NowMs() const
{
    const auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

std::optional<InputEvent> NcursesTerminal::ReadInput(int timeoutMs)
{
    const uint32_t started = NowMs();
    while (ready_.empty() && !inputClosed_) {
        int wait = timeoutMs;
        if (timeoutMs >= 0) {
            wait = std::max(0, timeoutMs - static_cast<int>(NowMs() - started));
        }
        const int expiry = decoder_.MsUntilExpiry(NowMs());
        if (expiry >= 0 && (wait < 0 || expiry < wait)) {
            wait = expiry;
        }
        const bool gotInput = WaitForInput(wait);
        if (!gotInput) {
            std::vector<InputEvent> events;
            decoder_.Expire(NowMs(), events);
            Accept(events);
            if (ready_.empty() && timeoutMs >= 0 && NowMs() - started >= static_cast<uint32_t>(timeoutMs)) {
                break;
            }
        }
    }
    if (ready_.empty()) {
        return std::nullopt;
    }
    InputEvent event = ready_.front();
    ready_.pop_front();
    return event;
}

// Blocks in poll() (no CPU while idle) until a byte or a resize comes; false when the time ran out.
bool NcursesTerminal::WaitForInput(int timeoutMs)
{
    std::array<pollfd, 2> fds{{{options_.inputFd, POLLIN, 0}, {signals_->ResizeFd(), POLLIN, 0}}};
    const int ready = poll(fds.data(), fds.size(), timeoutMs);
    if (ready <= 0) {
        return false;
    }
    if (fds[1].revents & POLLIN) {
        if (signals_->TakeResize()) {
            FollowTerminalSize();
        }
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        ReadAvailable();
    }
    return true;
}

void NcursesTerminal::ReadAvailable()
{
    std::array<uint8_t, 4096> buffer;
    const ssize_t count = read(options_.inputFd, buffer.data(), buffer.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
        return;
    }
    if (count <= 0) {
        inputClosed_ = true;  // hung up
        return;
    }
    std::vector<InputEvent> events;
    decoder_.Feed(std::span(buffer.data(), static_cast<size_t>(count)), NowMs(), events);
    Accept(events);
}

// While the notice hides the screen a click would hit views nobody can see, so the mouse is dropped.
void NcursesTerminal::Accept(const std::vector<InputEvent>& events)
{
    const bool hidden = realWidth_ < kMinimumWidth || realHeight_ < kMinimumHeight;
    for (const InputEvent& event : events) {
        if (!(hidden && event.kind == InputKind::Mouse)) {
            ready_.push_back(event);
        }
    }
}

void NcursesTerminal::Suspend()
{
    if (suspended_) {
        return;
    }
    SetMouseReporting(false);
    curs_set(1);
    endwin();
    suspended_ = true;
}

void NcursesTerminal::Resume()
{
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    reset_prog_mode();
    shownCursorVisibility_ = -1;
    SetMouseReporting(true);
    FollowTerminalSize();  // the size may have changed meanwhile; the framework redraws on the event
    refresh();
}
