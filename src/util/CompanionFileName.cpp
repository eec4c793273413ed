// Companion file names: the extension of the file's own name replaced, existing files found in any case.
#include "util/CompanionFileName.h"

#include "util/FileLayer.h"

#include <algorithm>

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Each letter of the new extension follows the case of the letter at the same place in the old one
// (the last letter's case beyond its end), so Sales.Dbf gives Sales.Dbt.
std::string CasedLike(std::string_view model, std::string_view extension)
{
    std::string cased(extension);
    bool lower = false;
    for (std::size_t i = 0; i < cased.size(); ++i) {
        if (i < model.size() && (IsLower(model[i]) || IsUpper(model[i])))
            lower = IsLower(model[i]);
        cased[i] = lower ? Lower(cased[i]) : Upper(cased[i]);
    }
    return cased;
}

} // namespace

std::string NewCompanionFileName(std::string_view fileName, std::string_view extension)
{
    std::size_t slash = fileName.rfind('/');
    std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view name = fileName.substr(nameStart);
    std::size_t dot = name.rfind('.');
    if (dot == 0)
        dot = std::string_view::npos; // the dot of a hidden name (.notes) starts no extension
    std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);

    std::string cased;
    if (dot != std::string_view::npos) {
        cased = CasedLike(name.substr(dot + 1), extension);
    } else {
        bool anyUpper = std::any_of(name.begin(), name.end(), IsUpper);
        cased = CasedLike(anyUpper ? "A" : "a", extension);
    }
    std::string companion(fileName.substr(0, nameStart));
    companion += stem;
    companion += '.';
    companion += cased;
    return companion;
}

std::string CompanionFileName(std::string_view fileName, std::string_view extension)
{
    std::string exact = NewCompanionFileName(fileName, extension);
    // The common case, a companion of exactly that name, needs no look through the folder.
    if (ActiveFileLayer().Open(exact, OpenMode::Read).file)
        return exact;

    std::size_t slash = exact.rfind('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string_view folder = std::string_view(exact).substr(0, nameStart);
    std::string_view wanted = std::string_view(exact).substr(nameStart);
    // The folder without its last slash, except for the root itself.
    std::string folderPath(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder);
    DirectoryListing listing = ActiveFileLayer().ListDirectory(folderPath);
    std::string found(wanted);
    for (const DirectoryEntry& entry : listing.entries) {
        if (entry.isDirectory || !EqualIgnoringCase(entry.name, wanted))
            continue;
        found = entry.name;
    }
    std::string companion(folder);
    companion += found;
    return companion;
}
