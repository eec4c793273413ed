// Byte sequences of real terminals (xterm, VTE, tmux, rxvt, the Linux console) to BIOS keys and mouse events.
#include "tui/terminal/InputDecoder.h"

#include "tui/terminal/KeyCodes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::span<const uint8_t> Bytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Printable(std::string_view bytes)
{
    std::string out;
    for (char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == 0x1B) {
            out += "ESC ";
        } else if (byte < 0x20 || byte >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X ", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Describe(const InputEvent& event)
{
    char text[64];
    if (event.kind == InputKind::Key) {
        std::snprintf(text, sizeof text, "%04X/%X", event.keyCode, event.shiftState);
        if (event.keyCode == kbText) {
            std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), " U+%X",
                          static_cast<unsigned>(event.character));
        }
    } else {
        static constexpr const char* actions[] = {"press", "release", "move", "up", "down"};
        std::snprintf(text, sizeof text, "%s %d,%d b%d s%X", actions[static_cast<int>(event.mouseAction)], event.x,
                      event.y, event.buttons, event.shiftState);
    }
    return text;
}

// Everything the bytes decode to when they arrive at once and nothing follows.
std::string DecodeAll(InputDecoder& decoder, std::string_view bytes)
{
    std::vector<InputEvent> events;
    decoder.Feed(Bytes(bytes), 0, events);
    decoder.Expire(InputDecoder::EscapeWaitMs, events);
    std::string out;
    for (const InputEvent& event : events) {
        out += (out.empty() ? "" : " ") + Describe(event);
    }
    return out;
}

struct Row {
    std::string_view bytes;
    std::string_view expected;  // keys as code/shift, mouse as action x,y buttons shift
};

void ExpectRows(std::initializer_list<Row> rows)
{
    for (const Row& row : rows) {
        InputDecoder decoder;
        EXPECT_EQ(DecodeAll(decoder, row.bytes), row.expected) << "bytes: " << Printable(row.bytes);
    }
}

}  // namespace

TEST(InputDecoder, FunctionKeysInEveryFormAndWithModifiers)
{
    ExpectRows({
        // xterm and tmux: SS3 for F1-F4, CSI n ~ for the rest, modifiers as a second parameter
        {"\x1bOP", "3B00/0"}, {"\x1bOS", "3E00/0"}, {"\x1b[15~", "3F00/0"}, {"\x1b[21~", "4400/0"},
        {"\x1b[1;2Q", "5500/2"}, {"\x1b[1;5R", "6000/4"}, {"\x1b[1;3P", "6800/8"}, {"\x1b[21;2~", "5D00/2"},
        {"\x1b[20;2~", "5C00/2"}, {"\x1b[19;5~", "6500/4"}, {"\x1b[15;3~", "6C00/8"}, {"\x1b[1;6S", "6100/6"},
        {"\x1b[23~", "8500/0"}, {"\x1b[24;5~", "8A00/4"}, {"\x1b[1;9P", "6800/8"},
        // VT220-style F1-F4 and the older SS3-with-modifier form
        {"\x1b[11~", "3B00/0"}, {"\x1b[14;2~", "5700/2"}, {"\x1bO2Q", "5500/2"}, {"\x1bO5R", "6000/4"},
        // Linux console: F1-F5 as ESC [ [ letter, Shift+F1-F8 as F13-F20
        {"\x1b[[A", "3B00/0"}, {"\x1b[[E", "3F00/0"}, {"\x1b[25~", "5400/2"}, {"\x1b[26~", "5500/2"},
        {"\x1b[34~", "5B00/2"},
        // rxvt: the final byte says the modifier
        {"\x1b[12$", "5500/2"}, {"\x1b[13^", "6000/4"},
        // Alt by an Esc in front of the whole sequence (tmux without xterm keys, rxvt)
        {"\x1b\x1bOP", "6800/8"}, {"\x1b\x1b[13~", "6A00/8"},
    });
}

TEST(InputDecoder, CursorAndEditingKeysWithModifiers)
{
    ExpectRows({
        {"\x1b[A", "4800/0"}, {"\x1bOB", "5000/0"}, {"\x1b[C", "4D00/0"}, {"\x1b[D", "4B00/0"},
        {"\x1b[H", "4700/0"}, {"\x1bOF", "4F00/0"}, {"\x1b[1~", "4700/0"}, {"\x1b[4~", "4F00/0"},
        {"\x1b[5~", "4900/0"}, {"\x1b[6~", "5100/0"}, {"\x1b[2~", "5200/0"}, {"\x1b[3~", "5300/0"},
        {"\x1b[7~", "4700/0"}, {"\x1b[8~", "4F00/0"},
        {"\x1b[2;2~", "0500/2"}, {"\x1b[3;2~", "0700/2"}, {"\x1b[2;5~", "0400/4"}, {"\x1b[3;5~", "0600/4"},
        {"\x1b[1;5D", "7300/4"}, {"\x1b[1;5C", "7400/4"}, {"\x1b[1;5H", "7700/4"}, {"\x1b[1;5F", "7500/4"},
        {"\x1b[5;5~", "8400/4"}, {"\x1b[6;5~", "7600/4"}, {"\x1b[1;5A", "8D00/4"}, {"\x1b[1;5B", "9100/4"},
        {"\x1b[1;2A", "4800/2"}, {"\x1b[1;2F", "4F00/2"}, {"\x1b[1;3D", "9B00/8"}, {"\x1b[3;3~", "A300/8"},
        {"\x1b[1;6C", "7400/6"}, {"\x1b[1;7A", "9800/C"},
        {"\x1b\x1b[A", "9800/8"},                    // Esc-prefixed Alt+Up
        {"\x1b[a", "4800/2"}, {"\x1bOd", "7300/4"},  // rxvt's shifted and Ctrl arrows
        {"\x1b[Z", "0F00/2"},                        // Shift+Tab
    });
}

TEST(InputDecoder, ControlCharactersAndTypedText)
{
    ExpectRows({
        {"\x01", "1E01/4"}, {"\x03", "2E03/4"}, {"\x11", "1011/4"}, {"\x19", "1519/4"}, {"\x1a", "2C1A/4"},
        {"\x7f", "0E08/0"}, {"\x08", "0E08/0"},      // Backspace both ways
        {"\t", "0F09/0"}, {"\r", "1C0D/0"}, {"\n", "240A/4"},
        {"a", "1E61/0"}, {"Z", "2C5A/0"}, {"7", "0837/0"}, {" ", "3920/0"}, {"~", "297E/0"},
        {"ab", "1E61/0 3062/0"},
        // UTF-8 to CP437; characters without a CP437 form, or whose form is a control byte, come as text
        // alone (for lines of table data in other pages); C1 controls are not typed
        {"\xc3\xa9", "0082/0"}, {"\xe2\x95\x94", "00C9/0"}, {"\xc3\x9f", "00E1/0"}, {"\xe2\x82\xac", "FF00/0 U+20AC"},
        {"\xf0\x9f\x98\x80x", "FF00/0 U+1F600 2D78/0"}, {"\xe2\x98\xba", "FF00/0 U+263A"}, {"\xc2\xa7", "FF00/0 U+A7"},
        {"\xc2\x9b", ""}, {"\xc2\x85", ""},
        // broken UTF-8 is dropped up to the first byte that can start something
        {"\xc3", ""}, {"\xc3x", "2D78/0"}, {"\x80\xbf", ""}, {"\xc0\xaf", ""}, {"\xed\xa0\x80", ""},
        {"\xe2\x82", ""}, {"\xf5\x80\x80\x80", ""},
        // keypad in application mode
        {"\x1bOM", "1C0D/0"}, {"\x1bOm", "4A2D/0"}, {"\x1bOk", "4E2B/0"}, {"\x1bOq", "0231/0"},
    });
}

TEST(InputDecoder, AltKeysByEscPrefix)
{
    ExpectRows({
        {"\x1bx", "2D00/8"}, {"\x1bX", "2D00/8"}, {"\x1b" "a", "1E00/8"}, {"\x1b" "3", "7A00/8"},
        {"\x1b" "1", "7800/8"}, {"\x1b" "0", "8100/8"}, {"\x1b-", "8200/8"}, {"\x1b=", "8300/8"},
        {"\x1b ", "0200/8"}, {"\x1b\x7f", "0E00/8"}, {"\x1b\t", "A500/8"}, {"\x1b\r", "1C00/8"},
        {"\x1b\x18", "2D00/C"},                          // Ctrl+Alt+X
        {"\x1b[", "1A00/8"}, {"\x1bO", "1800/8"},         // Alt+[ and Alt+O once nothing follows
        {"\x1b", "011B/0"}, {"\x1b\x1b", "011B/0 011B/0"},
        {"\x1b\xc3\xa9", "011B/0 0082/0"},
    });
}

TEST(InputDecoder, MouseReports)
{
    ExpectRows({
        // SGR (1006): 1-based positions, M press or motion, m release
        {"\x1b[<0;10;5M", "press 9,4 b1 s0"},
        {"\x1b[<0;10;5M\x1b[<0;10;5m", "press 9,4 b1 s0 release 9,4 b0 s0"},
        {"\x1b[<2;1;1M", "press 0,0 b2 s0"},
        {"\x1b[<1;80;25M", "press 79,24 b4 s0"},
        {"\x1b[<0;3;3M\x1b[<32;4;3M\x1b[<32;5;4M\x1b[<0;5;4m", "press 2,2 b1 s0 move 3,2 b1 s0 move 4,3 b1 s0 release 4,3 b0 s0"},
        {"\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m", "press 0,0 b1 s0 press 0,0 b3 s0 release 0,0 b2 s0"},
        {"\x1b[<64;7;8M", "up 6,7 b0 s0"}, {"\x1b[<65;7;8M", "down 6,7 b0 s0"}, {"\x1b[<66;7;8M", ""},
        {"\x1b[<4;2;2M", "press 1,1 b1 s2"}, {"\x1b[<16;2;2M", "press 1,1 b1 s4"}, {"\x1b[<8;2;2M", "press 1,1 b1 s8"},
        {"\x1b[<35;9;9M", "move 8,8 b0 s0"},
        {"\x1b[<0;300;200M", "press 299,199 b1 s0"},  // beyond what X10 can say
        {"\x1b[<0;0;0M", "press 0,0 b1 s0"},
        {"\x1b[<0;5M", ""},                           // a report without its row means nothing
        // X10: button, column and row each as a byte plus 32; 3 is a release of whatever was down
        {"\x1b[M !!", "press 0,0 b1 s0"}, {"\x1b[M\"*%", "press 9,4 b2 s0"},
        {"\x1b[M !!\x1b[M#!!", "press 0,0 b1 s0 release 0,0 b0 s0"},
        {"\x1b[M`++", "up 10,10 b0 s0"}, {"\x1b[Ma++", "down 10,10 b0 s0"},
        {"\x1b[M !!\x1b[M@\"\"", "press 0,0 b1 s0 move 1,1 b1 s0"},
        {"\x1b[M ", ""},                              // cut short: dropped, not typed
    });
}

TEST(InputDecoder, SequencesThatMeanNothingAreSkippedWholeAndBrokenOnesDropped)
{
    ExpectRows({
        {"\x1b[I\x1b[Oa", "1E61/0"},        // focus in and out
        {"\x1b[200~x\x1b[201~", "2D78/0"},  // bracketed paste keeps the text
        {"\x1b[?1;2c", ""},                 // a device attributes answer
        {"\x1b[99~", ""}, {"\x1b[1;5X", ""}, {"\x1bOz", ""}, {"\x1b[[Z", ""},
        {"\x1b[1;5\x03", "2E03/4"},         // a control byte breaks the sequence and counts on its own
        {"\x1b[12", ""},                    // cut short and never finished
        // too long to be anything: the first 32 bytes go, the rest is typed
        {"\x1b[111111111111111111111111111111" "11A", "0231/0 0231/0 1E41/0"},
    });
}

TEST(InputDecoder, LoneEscWaitsFiftyMilliseconds)
{
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed(Bytes("\x1b"), 1000, events);
    EXPECT_EQ(decoder.MsUntilExpiry(1000), 50);
    decoder.Expire(1049, events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(decoder.MsUntilExpiry(1049), 1);
    decoder.Expire(1050, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyCode, kbEsc);
    EXPECT_EQ(events[0].timeMs, 1050u);
    EXPECT_EQ(decoder.MsUntilExpiry(1050), -1);
}

TEST(InputDecoder, EscFollowedInTimeIsAltAndLateIsTwoKeys)
{
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed(Bytes("\x1b"), 0, events);
    decoder.Feed(Bytes("3"), 49, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyCode, kbAlt3);

    events.clear();
    decoder.Feed(Bytes("\x1b"), 100, events);
    decoder.Feed(Bytes("3"), 150, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].keyCode, kbEsc);
    EXPECT_EQ(events[1].keyCode, 0x0433);
}

TEST(InputDecoder, SequenceSplitAcrossReadsIsJoined)
{
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed(Bytes("\x1b[1;"), 0, events);
    decoder.Feed(Bytes("2"), 10, events);
    EXPECT_TRUE(events.empty());
    decoder.Feed(Bytes("Qa"), 20, events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].keyCode, kbShiftF2);
    EXPECT_EQ(events[1].keyCode, 0x1E61);
}

TEST(InputDecoder, StepsAnswerAcceptedIgnoredRejectedOrIncomplete)
{
    using V = InputDecoder::Verdict;
    struct StepRow {
        std::string_view bytes;
        bool final;
        V verdict;
        size_t length;
    };
    const StepRow rows[] = {
        {"\x1b[1;2Qx", false, V::Accepted, 6}, {"\x1b[I", false, V::Ignored, 3}, {"\x80", false, V::Rejected, 1},
        {"\x1b[1;5\x01", false, V::Rejected, 5}, {"\x1b[1;", false, V::Incomplete, 0}, {"\x1b", false, V::Incomplete, 0},
        {"\x1b", true, V::Accepted, 1}, {"\xe2\x82", false, V::Incomplete, 0}, {"\xe2\x82", true, V::Rejected, 2},
        {"\xe2\x82\xac", false, V::Accepted, 3}, {"\xc2\x9b", false, V::Ignored, 2}, {"\x1b[M !", false, V::Incomplete, 0},
    };
    const InputDecoder decoder;
    for (const StepRow& row : rows) {
        const auto step = decoder.Decode(Bytes(row.bytes), row.final);
        SCOPED_TRACE(Printable(row.bytes));
        EXPECT_EQ(step.verdict, row.verdict);
        EXPECT_EQ(step.length, row.length);
    }
}

TEST(InputDecoder, TerminalDescriptionKeysComeFirst)
{
    InputDecoder decoder({{"\x1b[11;2~", kbShiftF1, kbLeftShift}, {"\x1bOw", kbF7, 0}});
    EXPECT_EQ(DecodeAll(decoder, "\x1b[11;2~\x1bOw\x1b[11~"), "5400/2 4100/0 3B00/0");
}
