// Matching of file names against * and ? patterns.
#include "tui/controls/WildcardMatch.h"

#include <cctype>

namespace {

// Compares a name with a pattern from left to right, going back to the latest star when a later
// character fails. Letters are compared in lower case through the C library.
bool SameLetter(char a, char b)
{
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

} // namespace

bool HasWildcard(std::string_view text)
{
    return text.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcard(std::string_view name, std::string_view pattern)
{
    if (pattern == "*.*")
        return true;
    // Greedy match with one remembered star: linear in practice, no recursion on hostile patterns.
    size_t n = 0;
    size_t p = 0;
    size_t starP = std::string_view::npos;
    size_t starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || (pattern[p] != '*' && SameLetter(pattern[p], name[n])))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; starN remembers where its run begins.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // Let the star take one more character and retry: "aab" fits "*ab" once the star has
            // taken the first 'a'.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}
