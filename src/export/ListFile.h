// One output text file of an export run, buffered in large blocks.
//
// It is written under a temporary name beside its target and only renamed to the target by Publish,
// so a run that fails leaves no file that looks complete (and an older file of the target's name stays
// as it was); the temporary file is removed when the object goes without having been published.
// After the first failure every further call does nothing and Failure() says what went wrong.
#pragma once

#include "export/ExportFailure.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class OpenFile;

class ListFile {
public:
    explicit ListFile(std::string target); // creates the temporary file
    ~ListFile();
    ListFile(const ListFile&) = delete;
    ListFile& operator=(const ListFile&) = delete;

    void Write(std::string_view text);
    void EndLine() { Write("\r\n"); }
    void WriteLine(std::string_view text);

    // Writes what is buffered and closes the file, still under its temporary name.
    void Close();
    // Moves the closed file to its target name, replacing any file there.
    void Publish();

    bool Failed() const { return failure.has_value(); }
    const std::optional<ExportFailure>& Failure() const { return failure; }
    const std::string& Target() const { return target; }

private:
    void Flush();
    void Fail(const char* action, int error);

    std::string target;
    std::string temporary;
    std::unique_ptr<OpenFile> file;
    std::unique_ptr<char[]> buffer; // bytes not yet written: the first `buffered` of them
    std::size_t buffered = 0;
    bool created = false; // the temporary file exists and is ours to remove
    bool published = false;
    std::optional<ExportFailure> failure;
};
