#pragma once
// The fatal-signal handlers. Once installed, a SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT writes
// one report into `folder` (see crash_report.h) with async-signal-safe calls only, then ends the
// process by the same signal with its default action.
//
// Threading: install from the thread that should get the alternate stack (a stack overflow on
// any other thread is not caught); the handlers run on the crashing thread.
#include <filesystem>

// `folder` and the folder above it are made, user-only, by the first crash. False when the
// handlers cannot be installed.
bool InstallCrashHandlers(const std::filesystem::path& folder);
