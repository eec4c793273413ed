// The copy goes through a file replacement, so a failed copy never leaves half a file under `to`.
#include "util/FileCopy.h"

#include "util/FileLayer.h"
#include "util/FileReplacement.h"

#include <cerrno>
#include <vector>

int CopyFile(const std::string& from, const std::string& to)
{
    OpenResult source = OpenFileByName(from, OpenMode::Read);
    if (!source.file)
        return source.error;
    FileReplacement copy(to, LinkRule::Refuse);
    int error = copy.Begin();
    std::vector<uint8_t> buffer(uint64_t{1} << 20);
    while (error == 0) {
        IoResult read = source.file->Read(buffer);
        if (read.error != 0 || read.count == 0) {
            error = read.error;
            break;
        }
        IoResult written = copy.File().Write(std::span(buffer).first(static_cast<std::size_t>(read.count)));
        error = written.error != 0 ? written.error : written.count != read.count ? ENOSPC : 0;
    }
    if (error == 0)
        error = copy.Finish();
    // The copy keeps the mode of the file it copies, not that of the file it replaces.
    if (error == 0)
        error = ActiveFileLayer().CopyPermissions(from, copy.TemporaryName());
    return error != 0 ? error : copy.Publish();
}
