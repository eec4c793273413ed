// Opening text windows: a file in a new window, and the hidden clipboard window at start-up.
#pragma once

#include <string>

class TTextWindow;

// A new 80x16 text window at the top left of the desktop, editing the file (empty: untitled),
// or none when the window can't be made (the reason has been shown). Counts in EditWindowCount.
TTextWindow* OpenTextWindow(const std::string& fileName, bool visible);

// Opens the hidden window whose editor becomes the clipboard (ClipboardWindow, Clipboard).
void OpenClipboardWindow();
