// Memo reads through the engine's reader, with the engine's rules for damaged memos.
#include "cli/MemoSource.h"

#include "table/MemoFile.h"
#include "table/TableState.h"

#include <cerrno>

bool MemoSource::Read(int32_t block, std::string& text)
{
    MemoRead memo = ReadMemo(block);
    if (!Table().IoOk) {
        error = Table().IoStatus != 0 ? Table().IoStatus : EIO;
        return false;
    }
    text = std::move(memo.Text);
    return true;
}
