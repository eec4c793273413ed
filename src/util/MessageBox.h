// The one replaceable message function through which the engine and the views report to the user.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// Message kinds and buttons, combined into one options word.
constexpr uint16_t mfWarning = 0x0000;
constexpr uint16_t mfError = 0x0001;
constexpr uint16_t mfInformation = 0x0002;
constexpr uint16_t mfConfirmation = 0x0003;
constexpr uint16_t mfYesButton = 0x0100;
constexpr uint16_t mfNoButton = 0x0200;
constexpr uint16_t mfOKButton = 0x0400;
constexpr uint16_t mfCancelButton = 0x0800;
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The commands a message box ends with.
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;

// A box placed in a given rectangle of the desktop: (left, top)-(right, bottom), right and bottom exclusive.
struct MessageBounds {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Shows the text with the options and answers the command of the button pressed (cmCancel on Esc).
using MessageFunction =
    std::function<uint16_t(std::string_view text, uint16_t options, const std::optional<MessageBounds>& bounds)>;

// Installs the function every message goes through and gives back the one it replaces.
// With none installed a message is dropped and answered with cmCancel.
MessageFunction SetMessageFunction(MessageFunction function);

uint16_t MessageBox(std::string_view text, uint16_t options);
uint16_t MessageBoxRect(const MessageBounds& bounds, std::string_view text, uint16_t options);
