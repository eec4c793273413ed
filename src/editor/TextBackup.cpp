// A copy rather than a rename or a hard link: the original stays in place until its new version has
// replaced it, and a copy works on every file system.
#include "editor/TextBackup.h"

#include "util/FileLayer.h"
#include "util/FileReplacement.h"

#include <array>
#include <cerrno>

namespace {
int CopyBytes(OpenFile& from, OpenFile& to)
{
    std::array<uint8_t, 65536> block{};
    for (;;) {
        IoResult read = from.Read(block);
        if (read.error != 0)
            return read.error;
        if (read.count == 0)
            return 0;
        std::span<const uint8_t> bytes(block.data(), read.count);
        IoResult written = to.Write(bytes);
        if (written.error != 0)
            return written.error;
        if (written.count != read.count)
            return ENOSPC;
    }
}
} // namespace

int WriteBackup(const std::string& original, const std::string& backup)
{
    OpenResult source = OpenFileByName(original, OpenMode::Read);
    if (!source.file)
        return source.error;
    FileReplacement copy(backup, LinkRule::Refuse);
    int error = copy.Begin();
    if (error == 0)
        error = CopyBytes(*source.file, copy.File());
    if (error == 0)
        error = copy.Finish();
    // The backup keeps the mode of the file it copies, not that of the backup it replaces.
    if (error == 0)
        error = ActiveFileLayer().CopyPermissions(original, copy.TemporaryName());
    return error == 0 ? copy.Publish() : error;
}
