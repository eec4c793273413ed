// Whole files written and read back in one call, for tests that work in a temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteFileText(const std::string& path, std::string_view text);

// Empty when the file cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
std::string ReadFileText(const std::string& path);
