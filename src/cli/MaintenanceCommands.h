// check, repair and pack as the command line runs them.
#pragma once

#include "cli/CommandLine.h"

int RunCheckCommand(const CommandArguments& arguments);
int RunRepairCommand(const CommandArguments& arguments);
int RunPackCommand(const CommandArguments& arguments);
