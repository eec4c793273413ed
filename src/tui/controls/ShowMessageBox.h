// The framework's message box: a dialog with the text and the buttons of the options.
#pragma once

#include "tui/TRect.h"

#include <cstdint>
#include <string_view>

// options = kind (mfWarning, mfError, mfInformation, mfConfirmation: the title "Warning", "Error",
// "Information", "Confirm") + buttons (mfYesButton, mfNoButton, mfOKButton, mfCancelButton, shown in
// that order, the first one default). The answer is the pressed button's command (cmYes, cmNo, cmOK,
// cmCancel), or cmCancel on Esc or when no program runs.
uint16_t ShowMessageBox(std::string_view text, uint16_t options);
// The same box at bounds on the desktop (right and bottom exclusive).
uint16_t ShowMessageBoxRect(const TRect& bounds, std::string_view text, uint16_t options);

// Points util's message function at the box; the application calls it at start-up.
void InstallMessageBox();
