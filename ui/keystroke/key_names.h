#pragma once
// The names the keystroke display shows for virtual keys: a fixed table, and for a code outside
// it the one character of that code (letters as capitals, the digit row as digits). Text keys are
// those a typed word is made of: digits, letters, the keypad and the punctuation keys.
//
// Threading: any thread; the table is built once, on first use.
#include <string>

#include "platform/win32/core/types.h"

std::wstring GetKeyDisplayName(UINT vk);
bool IsTextKey(UINT vk);
