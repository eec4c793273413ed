// Random edits on an edit buffer, each checked against a plain string that models the text, for the
// test suite (fixed seeds) and the fuzz run (choices taken from the fuzzer's bytes).
#pragma once

#include <cstdint>
#include <string>

// Where the model's random choices come from.
class ChoiceSource {
public:
    virtual ~ChoiceSource() = default;
    // A number in [0, count); count is at least 1.
    virtual uint32_t Pick(uint32_t count) = 0;
    // No more choices: the run ends.
    virtual bool Exhausted() const = 0;
};

// Loads a random text of lone CRs, lone LFs, CR LF pairs, tabs and letters (up to near the 65520-byte
// limit), then runs up to maxSteps random operations: typing, inserting, deleting, new lines, cursor
// and mouse moves, selections, cut, copy, paste, undo, searches and replace-all. Gives the first
// difference from the model or broken invariant, with the step that made it; empty when all held.
std::string RunEditBufferModel(ChoiceSource& choices, int maxSteps);
