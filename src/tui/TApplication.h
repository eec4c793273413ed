// The application: the program plus window arrangement and handing the terminal to other programs.
#pragma once

#include "tui/TProgram.h"

#include <functional>

class TApplication : public TProgram {
public:
    explicit TApplication(Terminal& terminal);

    // cmTile and cmCascade arrange the desktop's windows.
    void HandleEvent(TEvent& event) override;
    // The desktop area the windows are tiled and cascaded into.
    virtual TRect GetTileRect();
    void Tile();
    void Cascade();

    // Hands the terminal back whole (as the shell had it) and takes it again, following its size
    // and rebuilding the screen completely.
    void Suspend();
    void Resume();
    // Suspend, run (an external program), Resume.
    void RunOutside(const std::function<void()>& run);
};
