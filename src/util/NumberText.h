// Conversions between 32-bit integers and decimal text, and the numeric reformatter of free input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

std::string IntToStr(int32_t value);
// Optional leading blanks, one optional sign, then decimal digits or "$" and hex digits, ending exactly
// at the end of the text; anything else (a trailing blank too) gives 0.
int32_t StrToInt(std::string_view text);
// The text a numeric field with the given decimals receives from free input: digits kept, at most
// `decimals` after the point (dropped, not rounded), zeros added to make up the count; not justified.
std::string FormatNumber(std::string_view text, int16_t decimals);
