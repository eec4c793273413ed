// The message an export failure is reported with.
#include "export/ExportFailure.h"

#include "util/FileNameText.h"
#include "util/FileReplacement.h"

std::string ExportFailure::Message() const
{
    return "Cannot " + action + " " + ShownFileName(fileName) + ": " + ReplacementErrorText(error);
}
