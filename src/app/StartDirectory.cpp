// The directory the program was started in, to which it returns after the shell.
#include "app/StartDirectory.h"

#include <filesystem>
#include <system_error>

namespace {

std::string startDirectory;

} // namespace

void RememberStartDirectory()
{
    std::error_code error;
    startDirectory = std::filesystem::current_path(error).string();
}

const std::string& StartDirectory()
{
    return startDirectory;
}

void ReturnToStartDirectory()
{
    if (startDirectory.empty())
        return;
    std::error_code ignored; // a removed directory leaves us where the shell left us
    std::filesystem::current_path(startDirectory, ignored);
}
