#include "export/ExportFailure.h"

#include "util/FileReplacement.h"

std::string ExportFailure::Message() const
{
    return "Cannot " + action + " " + fileName + ": " + ReplacementErrorText(error);
}
