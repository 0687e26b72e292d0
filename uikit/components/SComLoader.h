#pragma once
// One slot of the component holder: finds its component once, by the path's file name, and keeps
// its creation function and path; every CreateInstance makes a new object.
//
// Threading: user-interface thread.
#include <string>

#include "uikit/components/component_table.h"

namespace SOUI {

class SComLoader {
 public:
  // A slot that holds a function already uses it whatever `path` says. FALSE when the component
  // is unknown (the slot stays empty) or cannot be made.
  BOOL CreateInstance(const std::wstring& path, IObjRef** out);
  const std::wstring& GetPath() const { return path_; }
  bool IsLoaded() const { return create_ != nullptr; }
  void Free();

 private:
  SComCreateFunction create_ = nullptr;
  std::wstring path_;
};

}  // namespace SOUI
