// Command numbers the framework's tests put on their menus and keys: numbers the framework leaves to
// the program, with no meaning of their own here.
#pragma once

#include <cstdint>

constexpr uint16_t cmSampleShell = 310, cmSampleAbout = 311, cmSampleMake = 312, cmSampleOpen = 313,
                   cmSampleExport = 314, cmSampleFind = 315, cmSampleNext = 316, cmSamplePrev = 317;
