// Asking for a record number and going there.
#include "browse/RecordNavigation.h"

#include "tui/controls/InputBox.h"
#include "util/NumberText.h"

#include <algorithm>
#include <string>

void InputRecordNumber()
{
    // Cancel leaves the text empty, which counts as record 1 like any text that is no number.
    std::string text;
    InputBoxRect(TRect(10, 4, 50, 13), "", "Input Record Number", text, 10);
    GoToRecord(std::max<int32_t>(StrToInt(text), 1));
}
