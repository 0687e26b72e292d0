#pragma once
// Named skins. The pool manager asks the pushed pools newest first, then the global pool, then
// the kit's system pool; a skin is handed out at the scale asked for (a scaled copy is kept).
//
// Threading: user-interface thread.
#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

class SSkinPool : public IObjRef {
 public:
  // Makes a skin of each child of a "skin" element (by tag) and keeps it under its "name";
  // returns the number of skins made. Unknown tags are skipped.
  int LoadSkins(pugi::xml_node skinElement);
  void AddSkin(const std::wstring& name, CAutoRefPtr<ISkinObj> skin);
  bool RemoveSkin(const std::wstring& name);
  void RemoveAll();
  // Null when the pool has no skin of that name.
  ISkinObj* GetSkin(const std::wstring& name, int scale);
  int Count() const { return static_cast<int>(skins_.size()); }

 private:
  std::map<std::pair<std::wstring, int>, CAutoRefPtr<ISkinObj>> skins_;  // (name, scale)
};

class SSkinPoolMgr {
 public:
  static SSkinPoolMgr& Instance();
  SSkinPool* GlobalPool() { return &global_; }
  SSkinPool* SystemPool() { return &system_; }
  void PushSkinPool(SSkinPool* pool);
  bool PopSkinPool(SSkinPool* pool);
  ISkinObj* GetSkin(const std::wstring& name, int scale);

 private:
  SSkinPool global_;
  SSkinPool system_;
  std::vector<CAutoRefPtr<SSkinPool>> stack_;
};

// The skin of that name at that scale from the pool manager, or null.
ISkinObj* GetBuiltinSkin(const std::wstring& name, int scale);

}  // namespace SOUI
