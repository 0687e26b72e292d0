#pragma once
// Helpers shared by the download tests.
#include <chrono>
#include <functional>
#include <string>

#include "tests/foundation/http/server/LocalHttpServer.h"

inline LocalHttpServer& Server() { return LocalHttpServer::Get(); }

// The bytes the test server serves for every file of that size.
std::string ServerBytes(size_t size);
std::string ReadFile(const std::wstring& path);
void WriteFile(const std::wstring& path, const std::string& bytes);
// The server's "<Range header> <path>" lines of every file request so far.
std::string RangeLog();
// Polls the condition for up to a minute.
bool WaitFor(const std::function<bool()>& condition);
