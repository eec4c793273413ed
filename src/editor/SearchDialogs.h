// The find and replace dialogs, and the data records they exchange with the search settings.
#pragma once

#include "editor/SearchReplace.h"
#include "tui/controls/TDialog.h"

#include <memory>

// History lists of the search and replacement texts.
constexpr uint8_t hlFindText = 10;
constexpr uint8_t hlReplaceText = 11;

std::unique_ptr<TDialog> MakeFindDialog();
std::unique_ptr<TDialog> MakeReplaceDialog();

// Runs the dialog over the settings record; cmCancel leaves the record as it was.
uint16_t RunFindDialog(FindDialogData& data);
uint16_t RunReplaceDialog(ReplaceDialogData& data);
