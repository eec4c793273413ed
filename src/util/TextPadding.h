// Trimming and blank-filling of field texts; argument and result are cut to 80 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The longest text the trim and pad helpers take or give; anything beyond is dropped first.
constexpr std::size_t ShortTextLimit = 80;

std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// Right-justified in width blanks; a longer text keeps its first width characters.
std::string PadLeft(std::string_view text, int16_t width);
// Left-justified in width blanks; a longer text keeps its first width characters.
std::string PadRight(std::string_view text, int16_t width);

// The text with every 00h byte made a blank: other software writes empty date and number fields
// as 00h bytes, which mean no value just as blanks do. Not cut.
std::string NullsAsBlanks(std::string_view text);
