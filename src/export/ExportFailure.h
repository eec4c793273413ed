// Why an export run stopped: the file it could not create, write or read, and the system's reason.
#pragma once

#include <string>

struct ExportFailure {
    std::string fileName;
    std::string action; // "write" or "read"
    int error = 0;      // errno value

    // The error box's text, e.g. "Cannot write ORDERS.XDF: No space left on device".
    std::string Message() const;
};
