// Command numbers the framework's tests put on their menus and keys: numbers the framework leaves to
// the program, with no meaning of their own here.
#pragma once

#include <cstdint>

constexpr uint16_t cmSampleShell = 310;
constexpr uint16_t cmSampleAbout = 311;
constexpr uint16_t cmSampleMake = 312;
constexpr uint16_t cmSampleOpen = 313;
constexpr uint16_t cmSampleExport = 314;
constexpr uint16_t cmSampleFind = 315;
constexpr uint16_t cmSampleNext = 316;
constexpr uint16_t cmSamplePrev = 317;
