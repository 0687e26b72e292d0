#pragma once
// What the preview posts to its owner's host window after its context menu removed a source:
// window message kMsgObsSourceRemoved, wParam 0, lParam a new record. Whoever receives the message
// owns the record and deletes it.
#include <map>
#include <string>

#include "platform/win32/core/types.h"

inline constexpr UINT kMsgObsSourceRemoved = 1653;
inline constexpr char kRemovedSourceTypeKey[] = "srcType";

struct ObsSourceRemovedRecord {
  int kind = 0;
  std::map<std::string, std::string> texts;
  std::map<std::string, int> integers;  // kRemovedSourceTypeKey: the source's RecSrcType
  std::map<std::string, std::string> extra;
};
