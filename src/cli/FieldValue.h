// What an export writes for one stored field: the value rules of each field type.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

enum class ValueKind {
    Empty,  // nothing stored (CSV: an empty value, JSON: null)
    Text,   // text in the table's code page
    Number, // a number's stored digits, as NumberSyntax accepts them
    True,
    False,
};

struct FieldValue {
    ValueKind kind = ValueKind::Empty;
    std::string_view text; // for Text and Number: a view of the stored bytes or of the scratch
};

// Room for the text a rule makes rather than finds (an ISO date).
using ValueScratch = std::array<char, 10>;

// The value of a field of the given type holding `stored`, memo fields aside (their reference is
// resolved by the caller):
// - character (and any type not named here): trailing blanks and 00h bytes removed;
// - number (N, F): blanks and 00h bytes around it removed; a number when NumberSyntax takes it, else
//   that trimmed text;
// - date: trimmed; YYYYMMDD of a real calendar date becomes YYYY-MM-DD, anything else stays as it is;
// - logical: T, t, Y, y true; F, f, N, n false; blank or ? empty; anything else stays text.
// Whatever trims to nothing is Empty.
FieldValue StoredValue(uint8_t fieldType, std::string_view stored, ValueScratch& scratch);

// Text with trailing blanks and 00h bytes removed.
std::string_view TrimTextEnd(std::string_view text);

// True for an optional sign, digits with at most one decimal point (at least one digit), and an
// optional exponent (e or E, optional sign, digits).
bool NumberSyntax(std::string_view text);

// A number that NumberSyntax takes, in JSON's syntax from its stored digits: a plus sign dropped,
// leading zeros of the whole part dropped (one kept), a missing whole part written 0, a point with
// no digits after it dropped. Writes into `to`, which holds at least text.size() + 1 characters, and
// gives the length.
std::size_t WriteJsonNumber(std::string_view text, char* to);
