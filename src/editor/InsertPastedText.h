// Text pasted at the terminal into an editor's buffer.
#pragma once

#include <string_view>

class EditBuffer;

// One insertion in place of the selection, so one undo takes it back: line ends become the buffer's CR LF,
// tabs stay, and neither auto-indent nor overwrite applies. A paste with characters the page cannot hold
// is refused whole with a message saying how many; the clipboard takes no paste.
void InsertPastedText(EditBuffer& buffer, std::u32string_view text);
