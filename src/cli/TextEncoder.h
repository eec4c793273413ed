// Table text on its way out: bytes of the table's code page turned into UTF-8 with the escapes of
// the output format, through one 256-entry table so that every byte costs a lookup.
#pragma once

#include "cli/OutputBuffer.h"
#include "util/CodePage.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

enum class EscapeRule {
    None, // plain UTF-8
    Csv,  // a quote doubled (the caller writes the enclosing quotes)
    Json, // quote, backslash and control characters escaped
};

class TextEncoder {
public:
    // Each byte gives what DecodeToUtf8 makes of it; in a UTF-8 page, a byte outside a well-formed
    // sequence gives U+FFFD.
    TextEncoder(const CodePage& page, EscapeRule rule);
    // For text that is UTF-8 already (field names once decoded).
    static TextEncoder ForUtf8(EscapeRule rule);

    void Append(std::string_view bytes, OutputBuffer& out) const;
    // The same, as a string of its own.
    std::string Encoded(std::string_view bytes) const;

private:
    struct Entry {
        uint8_t length = 0; // bytes of `bytes` that are written
        bool plain = false; // the byte is written as it is
        std::array<char, 6> bytes{};
    };

    std::size_t AppendSequence(std::string_view rest, OutputBuffer& out) const;

    std::array<Entry, 256> entries;
    bool utf8;
};

// True when a CSV value must be quoted: it holds a comma, a quote, CR or LF (bytes that mean the same
// in every page the program reads).
bool CsvNeedsQuotes(std::string_view bytes);
