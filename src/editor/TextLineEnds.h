// Files whose lines end in LF alone are edited with CR LF and saved back with LF.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// True when the bytes hold no CR at all: their lines end in LF alone, or none ends yet and new ones
// are to end the Linux way.
bool HasLfLineEnds(std::span<const uint8_t> bytes);
// Every LF becomes CR LF.
std::vector<uint8_t> LfToCrLf(std::span<const uint8_t> bytes);
// Every CR LF becomes LF; lone CRs and LFs stay.
std::vector<uint8_t> CrLfToLf(std::span<const uint8_t> bytes);
