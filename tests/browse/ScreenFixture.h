// A headless application screen for the browsing views: a desktop of the usual size, nothing else.
#pragma once

#include "tui/TApplication.h"
#include "tui/terminal/HeadlessTerminal.h"

#include <gtest/gtest.h>

#include <string>

class ScreenFixture {
public:
    explicit ScreenFixture(int width = 80, int height = 25) : terminal(width, height), app(terminal)
    {
        app.CreateViews();
    }

    void Paint() { app.Repaint(); }

    // Text of screen row y from column x, `count` cells.
    std::string Text(int x, int y, int count) const { return terminal.RowText(y).substr(static_cast<std::size_t>(x), static_cast<std::size_t>(count)); }

    HeadlessTerminal terminal;
    TApplication app;
};
