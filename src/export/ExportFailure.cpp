// The message an export failure is reported with.
#include "export/ExportFailure.h"

#include <cstring>

std::string ExportFailure::Message() const
{
    return "Cannot " + action + " " + fileName + ": " + std::strerror(error);
}
