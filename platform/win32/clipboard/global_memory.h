#pragma once
// Global memory blocks, as the clipboard takes them: a block is allocated, locked to write it, and
// either freed by its owner or handed to the clipboard, which frees it. Blocks neither move nor
// come with old contents here: every block starts zeroed, whatever the flags.
//
// Threading: a block is used by one thread at a time.
#include <cstddef>

#include "platform/win32/core/types.h"

using HGLOBAL = HANDLE;
using SIZE_T = std::size_t;

inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;

// Null when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's bytes while it is locked; null for a null handle.
void* GlobalLock(HGLOBAL memory);
// FALSE once no lock is left.
BOOL GlobalUnlock(HGLOBAL memory);
SIZE_T GlobalSize(HGLOBAL memory);
// Null when freed.
HGLOBAL GlobalFree(HGLOBAL memory);
