// Text pasted at the terminal into an editor's buffer.
#pragma once

#include <string_view>

class EditBuffer;
struct CodePage;

// One insertion in place of the selection, so one undo takes it back: the characters in the bytes of the
// text's page, line ends as the buffer's CR LF, tabs kept, and neither auto-indent nor overwrite applied. A
// paste with characters the page cannot hold is refused whole with a message saying how many; the clipboard
// takes no paste.
void InsertPastedText(EditBuffer& buffer, const CodePage& page, std::u32string_view text);
