// The search loop: one search forward from the cursor, a replacement on the selected match, repeated
// for replace-all.
#include "editor/SearchReplace.h"

#include "editor/EditorDialog.h"
#include "util/BlockScan.h"

std::string FindStr;
std::string ReplaceStr;
uint16_t EditorFlags = efBackupFiles | efPromptOnReplace;

bool Search(EditBuffer& buffer, std::string_view text, uint16_t options)
{
    uint32_t pos = buffer.CurPtr;
    for (;;) {
        // The text after the cursor lies in one piece after the gap.
        const uint8_t* block = buffer.Buffer + buffer.BufPtr(static_cast<uint16_t>(pos));
        auto size = static_cast<uint16_t>(buffer.TextLen - pos);
        uint16_t found = (options & efCaseSensitive) ? Scan(block, size, text) : IScan(block, size, text);
        if (found == ScanNotFound)
            return false;
        uint32_t start = pos + found;
        uint32_t end = start + static_cast<uint32_t>(text.size());
        bool wholeWord = start == 0 || !IsWordChar(buffer.BufChar(static_cast<uint16_t>(start - 1)));
        wholeWord = wholeWord && (end >= buffer.TextLen || !IsWordChar(buffer.BufChar(static_cast<uint16_t>(end))));
        // A match that starts or ends inside a CR LF pair (a text beginning with LF or ending with
        // CR) is no match: a cursor there would split the line end.
        bool splitsLineEnd = buffer.InsideLineEnd(static_cast<uint16_t>(start)) ||
                             buffer.InsideLineEnd(static_cast<uint16_t>(end));
        if (!splitsLineEnd && ((options & efWholeWordsOnly) == 0 || wholeWord)) {
            buffer.Lock();
            buffer.SetSelect(static_cast<uint16_t>(start), static_cast<uint16_t>(end), false);
            buffer.TrackCursor(!buffer.CursorVisible());
            buffer.Unlock();
            return true;
        }
        pos = start + 1;
    }
}

void DoSearchReplace(EditBuffer& buffer, EditPoint viewOrigin)
{
    uint16_t answer;
    do {
        answer = cmCancel;
        if (!Search(buffer, FindStr, EditorFlags)) {
            if ((EditorFlags & (efReplaceAll | efDoReplace)) != (efReplaceAll | efDoReplace))
                EditorDialog(edSearchFailed);
        } else if (EditorFlags & efDoReplace) {
            answer = cmYes;
            if (EditorFlags & efPromptOnReplace) {
                EditPoint cursor{viewOrigin.x + buffer.CurPos.x - buffer.Delta.x,
                                 viewOrigin.y + buffer.CurPos.y - buffer.Delta.y};
                answer = EditorDialog(edReplacePrompt, &cursor);
            }
            if (answer == cmYes) {
                buffer.Lock();
                // A replacement that does not fit has been reported; the ones after it would not
                // fit either, so the loop ends with the replacements made so far.
                if (!buffer.InsertText(ReplaceStr, false))
                    answer = cmCancel;
                buffer.TrackCursor(false);
                buffer.Unlock();
            }
        }
    } while (answer != cmCancel && (EditorFlags & efReplaceAll));
}

void Find(EditBuffer& buffer, EditPoint viewOrigin)
{
    FindDialogData data{FindStr, EditorFlags};
    if (EditorDialog(edFind, &data) == cmCancel)
        return;
    FindStr = data.find.substr(0, MaxSearchText);
    EditorFlags = data.options & ~efDoReplace;
    DoSearchReplace(buffer, viewOrigin);
}

void Replace(EditBuffer& buffer, EditPoint viewOrigin)
{
    ReplaceDialogData data{FindStr, ReplaceStr, EditorFlags};
    if (EditorDialog(edReplace, &data) == cmCancel)
        return;
    FindStr = data.find.substr(0, MaxSearchText);
    ReplaceStr = data.replace.substr(0, MaxSearchText);
    EditorFlags = data.options | efDoReplace;
    DoSearchReplace(buffer, viewOrigin);
}

MessageBounds ReplacePromptBounds(int cursorRow, EditPoint desktopSize)
{
    MessageBounds box{0, 1, 40, 8};
    int right = (desktopSize.x - 40) / 2;
    box.left += right;
    box.right += right;
    if (cursorRow <= box.bottom + 1) {
        int down = desktopSize.y - 10;
        box.top += down;
        box.bottom += down;
    }
    return box;
}
