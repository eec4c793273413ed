// A field value on its way into an export line. The export runs over every field of every record, so
// this path neither allocates nor copies a value it does not change. The rules are those of the text
// helpers TrimLeft and TrimRight (texts cut to their first 80 characters, blanks only).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The longest text the trim and pad rules work on.
constexpr std::size_t ValueTextLimit = 80;

// Room for a value that had to be changed (or made): an 80-character text and a little more.
class ExportValue {
public:
    ExportValue() = default;
    explicit ExportValue(std::string_view text) { Append(text); }

    // Adds text; what does not fit is dropped.
    void Append(std::string_view text);
    std::string_view Text() const { return {chars.data(), length}; }

private:
    std::array<char, 96> chars; // only the first `length` are meaningful
    std::size_t length = 0;
};

// The text cut to 80 characters, without trailing blanks (as TrimRight).
std::string_view TrimRightView(std::string_view text);
// The text cut to 80 characters, without leading blanks (as TrimLeft).
std::string_view TrimLeftView(std::string_view text);

// The value an export writes for a field whose stored text is `stored`: its first 80 characters without
// trailing and leading blanks; then the first delimiter character in it (when there is a delimiter) made
// a blank; then, for a date field when convertDates is set and the value begins with a digit, the stored
// YYYYMMDD turned into MM-DD-YY. The result views `stored`, or `scratch` when the value was changed.
std::string_view PrepareValue(std::string_view stored, uint8_t fieldType, std::string_view delimiter,
                              bool convertDates, ExportValue& scratch);
