// Buffered writing of one export output file, published only when complete.
#include "export/ListFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>

namespace {

constexpr std::size_t BufferSize = std::size_t{1} << 20;

} // namespace

ListFile::ListFile(std::string targetName) : target(std::move(targetName)), replacement(target, LinkRule::Refuse)
{
    if (int error = replacement.Begin(); error != 0) {
        Fail(error);
        return;
    }
    buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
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
    IoResult written = replacement.File().Write(bytes);
    if (written.error != 0)
        Fail(written.error);
    else if (written.count < bytes.size())
        Fail(ENOSPC); // a short write without an error is a full disk
    // The disk writes while the run goes on, so the sync before publishing finds little left to do.
    replacement.File().StartWriteback();
    buffered = 0;
}

void ListFile::Close()
{
    Flush();
    if (failure)
        return;
    if (int error = replacement.Finish(); error != 0)
        Fail(error);
}

void ListFile::Publish()
{
    if (failure)
        return;
    if (int error = replacement.Publish(); error != 0)
        Fail(error);
}

void ListFile::PublishWith(ListFile& second)
{
    if (failure || second.failure)
        return;
    if (int error = PublishTogether(replacement, second.replacement); error != 0)
        (replacement.Published() ? second : *this).Fail(error);
}

void ListFile::Fail(int error)
{
    if (!failure)
        failure = ExportFailure{target, "write", error};
}
