// Captures what a command writes to its standard output and error streams, for the command tests.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

class CapturedStream {
public:
    CapturedStream() : stream(::open_memstream(&buffer, &size)) {}
    ~CapturedStream()
    {
        std::fclose(stream);
        std::free(buffer);
    }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* Stream() { return stream; }
    std::string Text()
    {
        std::fflush(stream);
        return std::string(buffer, size);
    }

private:
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream;
};
