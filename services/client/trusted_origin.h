#pragma once
// Whether a page may call the program: its origin ("scheme://host[:port]", as the web view tells
// the caller's) is one of the installed service client's trusted origins. Scheme and host compare
// without regard to case; an empty origin is never trusted.
//
// Threading: any thread (reads the client's configuration).
#include <string>

bool IsTrustedPageOrigin(const std::wstring& origin);
