#pragma once
// The debugger output. Lines go to the installed sink; with VELMARIS_DEBUG_OUTPUT=stderr in the
// environment they also go to standard error. Thread-safe.
#include <functional>
#include <string>

#include "platform/win32/core/types.h"

void OutputDebugStringW(LPCWSTR text);

// Installs a receiver of every debug text (replacing the previous one); an empty function removes
// it. Returns the previous receiver.
using DebugOutputSink = std::function<void(const std::wstring&)>;
DebugOutputSink SetDebugOutputSink(DebugOutputSink sink);
