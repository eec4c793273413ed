// Runs a dialog modally on the desktop over a data record.
#pragma once

#include "tui/TView.h"

#include <cstdint>
#include <memory>

// A dialog that fails the validity test answers cmCancel. The record is loaded into the dialog and,
// unless the answer is cmCancel, read back; the dialog is freed afterwards.
uint16_t ExecDialog(std::unique_ptr<TView> dialog, void* data);
