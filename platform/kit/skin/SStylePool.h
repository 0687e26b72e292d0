#pragma once
// Style classes: named sets of attributes a window takes with its "class" attribute. Pools are
// reference counted; the manager asks the stack of pushed pools (the windows' theme styles)
// newest first, then the global pool.
//
// Threading: user-interface thread.
#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/render/SRefObj.h"

namespace SOUI {

using StyleAttributes = std::vector<std::pair<std::wstring, std::wstring>>;

class SStylePool : public IObjRef {
 public:
  // Takes every child of a "style" element that has a "name"; returns the number taken.
  int Init(pugi::xml_node styleElement);
  void AddStyle(const std::wstring& name, StyleAttributes attributes);
  // Null when the pool has no such class.
  const StyleAttributes* GetStyle(const std::wstring& name) const;
  bool IsEmpty() const { return styles_.empty(); }
  void RemoveAll() { styles_.clear(); }
  int Count() const { return static_cast<int>(styles_.size()); }

 private:
  std::map<std::wstring, StyleAttributes> styles_;
};

class SStylePoolMgr {
 public:
  static SStylePoolMgr& Instance();
  SStylePool* GlobalPool() { return &global_; }
  // The pool gains a reference while it is on the stack.
  void PushStylePool(SStylePool* pool);
  // Removes that pool from the stack (wherever it is); false when it is not there.
  bool PopStylePool(SStylePool* pool);
  const StyleAttributes* GetStyle(const std::wstring& name) const;

 private:
  SStylePool global_;
  std::vector<CAutoRefPtr<SStylePool>> stack_;
};

}  // namespace SOUI
