// Whether a stored number or date field holds a value other software can read.
#pragma once

#include <string_view>

// Blanks and 00h bytes around the text are padding; an empty field is a valid empty value.
std::string_view TrimFieldPadding(std::string_view text);

// Digits with an optional sign and one optional point (an exponent too for type F).
bool IsValidNumberText(std::string_view stored, bool floatType);

// YYYYMMDD naming a real calendar date of any year.
bool IsValidDateText(std::string_view stored);
