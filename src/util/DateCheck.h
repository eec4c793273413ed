// The calendar check of dates typed into date fields.
#pragma once

#include <cstdint>

constexpr uint8_t DateYearOutOfRange = 1;
constexpr uint8_t DateDayOutOfRange = 2;
constexpr uint8_t DateMonthOutOfRange = 4;

// True when the date lies in 1901..2078 and exists in the calendar; errorBits gets the Date* bits
// of every rule broken.
bool IsValidDate(uint16_t year, uint16_t month, uint16_t day, uint8_t& errorBits);

// The century of a two-digit year a person typed, by the POSIX %y rule: 69-99 are 1969-1999,
// 0-68 are 2000-2068.
int32_t YearOfTwoDigits(int32_t year);
