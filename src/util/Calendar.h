// The calendar date seam: the local date, or a fixed one that a test installs.
#pragma once

#include <cstdint>
#include <functional>

struct CalendarDate {
    uint16_t year = 0;
    uint16_t month = 0; // 1..12
    uint16_t day = 0;   // 1..31
};

// Today's date from the local calendar, or from the installed source.
CalendarDate Today();

// Makes Today() give a fixed date for its lifetime, then puts the previous source back.
class ScopedCalendar {
public:
    explicit ScopedCalendar(CalendarDate fixed);
    ~ScopedCalendar();
    ScopedCalendar(const ScopedCalendar&) = delete;
    ScopedCalendar& operator=(const ScopedCalendar&) = delete;

private:
    std::function<CalendarDate()> previous;
};
