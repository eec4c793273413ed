// The message an export failure is reported with.
#include "export/ExportFailure.h"

#include "util/FileNameText.h"

#include <cstring>

std::string ExportFailure::Message() const
{
    return "Cannot " + action + " " + ShownFileName(fileName) + ": " + std::strerror(error);
}
