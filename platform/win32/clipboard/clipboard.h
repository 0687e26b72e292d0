#pragma once
// The clipboard over the desktop's (on X11 the CLIPBOARD selection, which this process then
// serves to other programs): open, empty, hand over Unicode text in a global memory block, close.
// What was handed over reaches the desktop when the clipboard closes; the clipboard frees the
// block then. Only CF_UNICODETEXT is taken.
//
// Threading: the thread of the Qt event loop only; OpenClipboard fails on any other and while
// the clipboard is open already.
#include "platform/win32/clipboard/global_memory.h"

inline constexpr UINT CF_UNICODETEXT = 13;

BOOL OpenClipboard(HWND owner);
// Drops what the clipboard holds; only while it is open.
BOOL EmptyClipboard();
// The clipboard owns `memory` from now on (null when the format is not taken or it is not open:
// the caller keeps the block then). The text ends at its first zero unit or the block's end.
HANDLE SetClipboardData(UINT format, HANDLE memory);
BOOL CloseClipboard();
