// Memo files built byte by byte for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The header block with nextFree, then the given bytes from block 1, as they are.
std::vector<uint8_t> MemoBytes(uint32_t nextFree, const std::vector<uint8_t>& blocks = {});

// A memo file holding each text at its block: in the dBIV form with its 8-byte block header, else in
// the dBIII form, and nextFree just past the last. `endless` leaves the last memo without its 0x1A
// bytes, and the file ends with it.
std::vector<uint8_t> MemoFileBytes(bool db4Form, const std::vector<std::pair<uint32_t, std::string>>& memos,
                                   bool endless = false);
