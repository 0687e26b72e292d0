#pragma once
// The WM_COPYDATA record the program's own windows send each other: a code naming what the
// receiver does, a text area nobody reads (zero-filled by every sender), and the address of a
// NUL-terminated script that is valid while the receiver runs (the record is sent, never posted).
// The record's size is this build's, pointer and characters included; receivers compare cbData
// with sizeof(CopyDataCmd).
#include <cstdint>

inline constexpr int kCopyDataTextUnits = 260;

struct CopyDataCmd {
  int32_t code = -1;
  wchar_t text[kCopyDataTextUnits] = {};
  const wchar_t* script = nullptr;
};
