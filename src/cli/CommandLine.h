// The whole program's command line, parsed in one place: the full-screen program's options, and the
// commands that run from the shell and exit.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How the terminal shows colours; Auto lets the terminal backend find out.
enum class ColorMode { Auto, Colors16, Colors256, Direct };

// The values the full-screen program is started with.
struct FullScreenOptions {
    std::string codePage; // --codepage=NAME, empty when not given
    ColorMode colors = ColorMode::Auto;
};

// One option a command takes: a flag (--lf) or one with a value (--format=csv, or --format csv).
struct OptionSpec {
    std::string_view name;      // without the leading "--"
    std::string_view valueName; // empty for a flag
    std::string_view help;
    std::span<const std::string_view> choices = {}; // the values allowed; empty allows any
    std::string (*check)(std::string_view value) = nullptr; // what is wrong with a value, "" if nothing
};

struct CommandArguments;

// A command word after the program's name (tabulo export ...).
struct CommandSpec {
    std::string_view name;
    std::string_view operand; // the one operand it takes, as the synopsis shows it ("TABLE")
    std::string_view purpose;
    std::string_view details; // what the usage text says beyond the purpose, lines ending in \n
    std::span<const OptionSpec> options;
    int (*run)(const CommandArguments&); // carries the command out and gives the exit status
};

// A command as given: its options (the last value of a repeated one wins) and its operands.
struct CommandArguments {
    const CommandSpec* command = nullptr;
    std::vector<std::pair<std::string, std::string>> options; // name, value ("" for a flag)
    std::vector<std::string> operands;

    bool Has(std::string_view name) const;
    // The option's value; nullopt when it was not given.
    std::optional<std::string> Value(std::string_view name) const;
};

enum class Action {
    FullScreen, // start the full-screen program with `fullScreen`
    Help,       // print the usage text
    Version,
    CodePages,  // list the code page names
    Command,    // run `command`
    Wrong,      // a wrong command line: print `error` and exit 2
};

struct CommandLine {
    Action action = Action::FullScreen;
    FullScreenOptions fullScreen;
    CommandArguments command;
    std::string error; // for Action::Wrong: what is wrong, one line without the program's name
};

// The commands the program knows, in the order the usage text lists them.
std::span<const CommandSpec> Commands();
// The options of the program itself, for the usage text.
std::span<const OptionSpec> ProgramOptions();

// arguments: argv[1] onwards.
CommandLine ParseCommandLine(std::span<const std::string_view> arguments);
