// The two block scans that find a pattern in a run of bytes (editor search, record hunt).
#pragma once

#include <cstdint>
#include <string_view>

// What the scans give when there is no match.
constexpr uint16_t ScanNotFound = 0xFFFF;

// Position of the first exact match of pattern wholly inside block[0, size), or ScanNotFound.
uint16_t Scan(const uint8_t* block, uint16_t size, std::string_view pattern);
// As Scan, with a-z and A-Z taken as equal; no other byte is folded.
uint16_t IScan(const uint8_t* block, uint16_t size, std::string_view pattern);
