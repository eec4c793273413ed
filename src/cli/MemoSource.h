// Memo texts for a walk over a table's records, from the memo file beside the open table.
#pragma once

#include <cstdint>
#include <string>

class MemoSource {
public:
    // The whole text of the memo starting at block (empty for block 0 or less); false when the memo
    // file could not be read, with Error() telling why.
    bool Read(int32_t block, std::string& text);
    int Error() const { return error; }

private:
    int error = 0;
};
