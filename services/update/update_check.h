#pragma once
// The update check over the last fetched version record: when the record names a later version
// than ours it asks the user (a forced update only tells, and goes on also when the prompt is
// closed) and starts the updater beside the program, which waits for us to end. True when the
// updater took its arguments: the caller then closes the program. A later version with no web
// address to update from is not offered: the user is told why. Without a record, a
// tell-when-current check says that the check failed; with update checks off it says that they
// are off, and the silent one shows nothing.
//
// Threading: user-interface thread; the prompts are modal.
#include <functional>
#include <string>

#include "platform/win32/core/types.h"

// The updater of the program folder.
bool CheckUpdateAndRunUpdater(HWND owner, const std::wstring& base, int tellWhenCurrent);
// The updater of the given folder.
bool CheckUpdateAndRunUpdaterIn(const std::wstring& programFolder, HWND owner, const std::wstring& base,
                                int tellWhenCurrent);
// Refreshes the record on a worker, then checks on the user-interface thread and tells the result;
// nothing waits for the network meanwhile.
void CheckUpdateWhenFetched(HWND owner, const std::wstring& base, int tellWhenCurrent,
                            std::function<void(bool started)> done);
