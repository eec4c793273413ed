// The history lists: per list number, the texts entered in input lines for the rest of the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Most recent first. A text entered again moves to the front instead of being kept twice;
// blank texts are not kept; the oldest entries go once a list holds HistoryLimit texts.
constexpr std::size_t HistoryLimit = 32;

void HistoryAdd(uint8_t id, std::string_view text);
std::size_t HistoryCount(uint8_t id);
// The index-th text of list id (0 = newest), or an empty text past the end.
std::string HistoryStr(uint8_t id, std::size_t index);
// Forgets every list (tests start clean with it).
void ClearHistory();
