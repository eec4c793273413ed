// Buffered writing of one export output file, published only when complete.
#include "export/ListFile.h"

#include "util/FileLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t BufferSize = std::size_t{1} << 20;

} // namespace

ListFile::ListFile(std::string targetName)
    : target(std::move(targetName)), temporary(target + ".part")
{
    OpenResult opened = OpenFileByName(temporary, OpenMode::Create);
    if (!opened.file) {
        Fail("create", opened.error);
        return;
    }
    file = std::move(opened.file);
    created = true;
    buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
}

ListFile::~ListFile()
{
    if (file)
        file->Close();
    if (created && !published)
        ActiveFileLayer().Unlink(temporary);
}

void ListFile::Write(std::string_view text)
{
    while (!failure && !text.empty()) {
        if (buffered == BufferSize)
            Flush();
        std::size_t taken = std::min(text.size(), BufferSize - buffered);
        std::memcpy(buffer.get() + buffered, text.data(), taken);
        buffered += taken;
        text.remove_prefix(taken);
    }
}

void ListFile::WriteLine(std::string_view text)
{
    if (failure)
        return;
    if (buffered + text.size() + 2 > BufferSize) {
        Write(text);
        EndLine();
        return;
    }
    // The common case in one step: the line and its end straight into the buffer.
    if (!text.empty())
        std::memcpy(buffer.get() + buffered, text.data(), text.size());
    buffered += text.size();
    buffer[buffered++] = '\r';
    buffer[buffered++] = '\n';
}

void ListFile::Flush()
{
    if (failure || buffered == 0)
        return;
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(buffer.get()), buffered);
    IoResult written = file->Write(bytes);
    if (written.error != 0)
        Fail("write", written.error);
    else if (written.count < bytes.size())
        Fail("write", ENOSPC); // a short write without an error is a full disk
    buffered = 0;
}

void ListFile::Close()
{
    Flush();
    if (!file)
        return;
    int error = file->Close();
    file.reset();
    if (error != 0)
        Fail("write", error);
}

void ListFile::Publish()
{
    if (failure)
        return;
    if (int error = ActiveFileLayer().Rename(temporary, target); error != 0)
        Fail("write", error);
    else
        published = true;
}

void ListFile::Fail(const char* action, int error)
{
    if (!failure)
        failure = ExportFailure{target, action, error};
}
