// Turns the bytes a terminal sends into key events with PC BIOS codes and shift state, and into mouse events.
#pragma once

#include "tui/terminal/Terminal.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A pure decoder: nothing but the bytes and the times they arrived decides what comes out, so it is tested
// with tables of sequences and fuzzed. Understands xterm and its modifier forms, SS3 keys, the Linux console,
// rxvt and tmux forms, ESC-prefixed Alt keys, UTF-8 text (the CP437 key and the character) and SGR and X10 mouse reports.
class InputDecoder {
public:
    // An Esc not followed by the rest of a sequence within this time is the Esc key itself.
    static constexpr uint32_t EscapeWaitMs = 50;

    // A sequence the terminal's description names (terminfo), tried before the built-in forms.
    struct KeySequence {
        std::string bytes;
        uint16_t keyCode = 0;
        uint16_t shiftState = 0;
    };

    enum class Verdict {
        Accepted,    // an event was decoded
        Ignored,     // a complete sequence that means nothing here (focus reports, unknown keys, C1 controls)
        Rejected,    // bytes that cannot start or continue anything: dropped
        Incomplete,  // could still become a sequence: wait for more bytes
    };

    struct Step {
        Verdict verdict = Verdict::Rejected;
        size_t length = 0;  // bytes used; 0 only for Incomplete
        InputEvent event;   // for a mouse event, buttons holds the button that acted (0: all, on an X10 release)
    };

    explicit InputDecoder(std::vector<KeySequence> terminalKeys = {});

    // One decoding step at the head of bytes. With final set nothing more is coming, so the answer is never
    // Incomplete (a lone Esc becomes the Esc key).
    Step Decode(std::span<const uint8_t> bytes, bool final) const;

    // Adds bytes that arrived at nowMs and appends every complete event, stamped nowMs.
    void Feed(std::span<const uint8_t> bytes, uint32_t nowMs, std::vector<InputEvent>& events);
    // Called when no byte came: once the wait has passed, what is pending is decoded as it stands.
    void Expire(uint32_t nowMs, std::vector<InputEvent>& events);
    // How long the caller may wait for input before Expire has work; -1 when nothing is pending.
    int MsUntilExpiry(uint32_t nowMs) const;

private:
    void Drain(uint32_t nowMs, bool final, std::vector<InputEvent>& events);
    void TrackButtons(InputEvent& event);

    std::vector<KeySequence> terminalKeys_;
    std::vector<uint8_t> pending_;  // bytes of an unfinished sequence
    uint32_t pendingSince_ = 0;     // when the first of them arrived
    uint8_t heldButtons_ = 0;       // mouse buttons down, as the reports so far tell
};
