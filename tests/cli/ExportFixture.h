// Runs `tabulo export` on tables held in memory and gives back its exit status, output and errors.
#pragma once

#include "cli/CommandLine.h"
#include "table/TableState.h"
#include "util/MemoryFileLayer.h"

#include "TableBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct ExportResult {
    int status = 0;
    std::string output; // what --output received; empty when it was not written
    std::string errors; // standard error
};

class ExportTest : public ::testing::Test {
protected:
    ExportTest() { ResetTableState(); }
    ~ExportTest() override { ResetTableState(); }

    // `tabulo export ARGUMENTS --output=out` with the table files of `files`.
    ExportResult Export(std::vector<std::string> arguments, const std::string& output = "out")
    {
        arguments.insert(arguments.begin(), "export");
        arguments.push_back("--output=" + output);
        std::vector<std::string_view> views(arguments.begin(), arguments.end());
        CommandLine line = ParseCommandLine(views);
        EXPECT_EQ(line.action, Action::Command) << line.error;
        if (line.action != Action::Command)
            return {2, {}, line.error};
        ::testing::internal::CaptureStderr();
        int status = line.command.command->run(line.command);
        std::string errors = ::testing::internal::GetCapturedStderr();
        std::vector<uint8_t> written = files.Bytes(output);
        return {status, std::string(written.begin(), written.end()), errors};
    }

    void PutTable(const std::string& name, const TableSpec& spec, uint8_t languageDriver = 0)
    {
        std::vector<uint8_t> bytes = TableBytes(spec);
        bytes[29] = languageDriver;
        files.SetFile(name, bytes);
    }
    void PutText(const std::string& name, std::string_view text) { files.SetFile(name, {text.begin(), text.end()}); }

    MemoryFileLayer files;
    ScopedFileLayer installed{files};
};
