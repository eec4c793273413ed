// How an editor hands its selection to the current record's field. The field operations and the
// database window sit beside the editor, so the program installs them at start-up
// (app/SubsystemHooks.h: InstallSubsystemHooks).
#pragma once

#include "util/CodePage.h"

#include <functional>
#include <string_view>

struct FieldStore {
    // Stores the selected text, in the code page `from` of the requesting editor, into the current
    // field; the flags are the requesting editor's (edit/FieldOperations.h: SelectionInTablePage,
    // StoreSelectionInField).
    std::function<void(std::string_view selected, const CodePage& from, bool canUndo, bool isClipboard,
                       bool& selecting, bool& modified)>
        store;
    // Shows the current field with what the store left for it, when the database window is up.
    std::function<void()> show;
};

// Installs the functions editors call and gives back the ones they replace.
FieldStore SetFieldStore(FieldStore functions);

// Run the installed functions; with none installed no field changes and nothing is shown.
void StoreInField(std::string_view selected, const CodePage& from, bool canUndo, bool isClipboard, bool& selecting,
                  bool& modified);
void ShowStoredField();
