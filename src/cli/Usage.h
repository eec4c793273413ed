// The text `tabulo --help` prints, made from the tables the command line is parsed by.
#pragma once

#include <string>

std::string UsageText();
