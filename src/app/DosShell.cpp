// Leaving the program for a command shell and coming back.
#include "app/DosShell.h"

#include "app/ShellEnvironment.h"
#include "tui/TApplication.h"
#include "util/FileNameText.h"
#include "util/MessageBox.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

std::vector<char*> PointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// POSIX shells do not read PROMPT, so the banner line also goes straight to the terminal.
void PrintBanner()
{
    const std::string_view line = PrintedShellBanner;
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Like system(): the interpreter gets Ctrl+C and Ctrl+\ while this process waits through them.
class IgnoredInterrupts {
public:
    IgnoredInterrupts()
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &savedInt);
        sigaction(SIGQUIT, &ignore, &savedQuit);
    }
    ~IgnoredInterrupts()
    {
        sigaction(SIGINT, &savedInt, nullptr);
        sigaction(SIGQUIT, &savedQuit, nullptr);
    }
    IgnoredInterrupts(const IgnoredInterrupts&) = delete;
    IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

private:
    struct sigaction savedInt {};
    struct sigaction savedQuit {};
};

// 0 when the interpreter ran, else why it could not be started.
int RunInterpreter(char mode, const std::string& interpreter, const std::string& command)
{
    std::vector<std::string> environment = CurrentEnvironment();
    if (mode == 'P') {
        environment = ShellEnvironment(environment);
        PrintBanner();
    }
    std::vector<std::string> arguments{interpreter};
    if (!command.empty())
        arguments.insert(arguments.end(), {"-c", command});

    std::vector<char*> argv = PointersTo(arguments);
    std::vector<char*> envp = PointersTo(environment);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    IgnoredInterrupts ignored;
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return error;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
}

} // namespace

bool DosShell(char mode, const std::string& command)
{
    const std::string interpreter = ShellInterpreter(std::getenv("COMSPEC"), std::getenv("SHELL"));
    int error = 0;
    auto run = [&] { error = RunInterpreter(mode, interpreter, command); };
    if (auto* application = dynamic_cast<TApplication*>(TProgram::application))
        application->RunOutside(run);
    else
        run();
    // Told once the screen is back, so the message is not lost with the shell's screen.
    if (error != 0)
        MessageBox("Cannot start the shell " + ShownFileName(interpreter) + ": " + std::strerror(error),
                   mfError | mfOKButton);
    return error == 0;
}
