// The memo view/edit dialog: one memo field of the current record in an editor, saved, deleted or
// left as it was.
#pragma once

#include <cstdint>

// Shows the memo starting at block (0 or less: none) of field fieldNo and answers the field's new
// block: where the memo was saved ("~S~ave Memo", which also stores the reference in the record
// buffer), 0 ("~D~elete Memo"), or block itself (Cancel, Esc, or a memo file that cannot be read).
// A memo longer than the editor holds (MemoDataCapacity) opens with a message that it is shown cut
// short, and Save Memo is refused for it, since saving it would lose its end.
int32_t MemoDialog(int32_t block, int16_t fieldNo);
