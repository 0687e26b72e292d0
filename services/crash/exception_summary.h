#pragma once
// The crash report's summary of an exception record: code, flags, the system's name, address and
// parameter count, ending in three line feeds. Empty when it cannot be formatted.
#include <string>

#include "platform/win32/core/exception_info.h"

std::string FormatExceptionSummary(const EXCEPTION_RECORD& record);
