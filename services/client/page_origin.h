#pragma once
// Whether a page may call the program: its origin ("scheme://host[:port]", as the web view tells
// it) is one of the service client's trusted origins. An empty origin is never trusted.
// Threading: any thread.
#include <string>

bool IsTrustedPageOrigin(const std::wstring& origin);
