// How an editor hands its selection to the current record's field. The field operations and the
// database window sit beside the editor, so the program installs them at start-up
// (app/SubsystemHooks.h: InstallSubsystemHooks).
#pragma once

#include <functional>
#include <string_view>

// Stores the selected text into the current field and shows the field when the database window is
// up; the flags are the requesting editor's (edit/FieldOperations.h: StoreSelectionInField).
using FieldStoreFunction =
    std::function<void(std::string_view selected, bool canUndo, bool isClipboard, bool& selecting, bool& modified)>;

// Installs the function editors call and gives back the one it replaces.
FieldStoreFunction SetFieldStoreFunction(FieldStoreFunction function);

// Runs the installed function; with none installed no field changes.
void StoreInField(std::string_view selected, bool canUndo, bool isClipboard, bool& selecting, bool& modified);
