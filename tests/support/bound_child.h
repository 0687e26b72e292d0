#pragma once
// Programs a test starts, bound to the test's process: the kernel kills such a child when the
// process ends, however it ends (an X error's exit, a crash, ctest's timeout). A program left
// behind would keep its windows, hotkeys and tray icon on the shared test display, and ctest's
// output pipe open, for every test after it.
#include <sys/types.h>

#include <array>
#include <chrono>

// Starts argv[0] (looked up on PATH when it holds no slash) with `envp`. `stdio` names the
// descriptors the child gets as 0, 1 and 2 (-1 keeps this process's own); no other descriptor
// of this process reaches it. -1 when it could not be started.
//
// The kernel ties the child to the calling thread, so call it from the thread that outlives the
// child: the test's own.
pid_t SpawnBoundChild(char* const argv[], char* const envp[], const std::array<int, 3>& stdio = {-1, -1, -1});

// Asks the child to end (SIGTERM) and waits for it, up to `grace`; one that has not ended by then
// is killed. A helper that hangs as it ends (a window manager blocked on the server) would
// otherwise hold the test until ctest's timeout.
void EndBoundChild(pid_t pid, std::chrono::milliseconds grace = std::chrono::seconds(10));
