#pragma once
// For tests: a responder answers in place of the message box, on the thread where the box would
// have been shown (the user-interface thread), so that no test ever waits for a person.
//
// Threading: any thread may install or remove the responder.
#include <functional>
#include <string>

#include "platform/win32/core/types.h"

using MessageBoxResponder = std::function<int(const std::wstring& text, const std::wstring& caption, UINT type)>;

// Installs the responder (an empty function removes it); returns the previous one.
MessageBoxResponder SetMessageBoxResponder(MessageBoxResponder responder);
