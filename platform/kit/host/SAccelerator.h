#pragma once
// Keyboard accelerators of a host window: a key with modifiers, and the targets told when it is
// pressed.
//
// Threading: user-interface thread.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"

namespace SOUI {

class CAccelerator {
 public:
  CAccelerator(UINT vk = 0, UINT modifiers = 0) : vk_(vk), modifiers_(modifiers) {}
  // "enter", "esc", "ctrl+s", "n"…; an empty accelerator for text naming no key.
  static CAccelerator FromText(const std::wstring& text);
  UINT GetKey() const { return vk_; }
  UINT GetModifiers() const { return modifiers_; }
  bool IsEmpty() const { return vk_ == 0; }
  bool operator==(const CAccelerator& o) const { return vk_ == o.vk_ && modifiers_ == o.modifiers_; }

 private:
  UINT vk_;
  UINT modifiers_;
};

class IAcceleratorTarget {
 public:
  virtual ~IAcceleratorTarget() = default;
  // true when the key was used.
  virtual bool OnAcceleratorPressed(const CAccelerator& accel) = 0;
};

class SAcceleratorMgr {
 public:
  void RegisterAccelerator(const CAccelerator& accel, IAcceleratorTarget* target);
  void UnregisterAccelerator(const CAccelerator& accel, IAcceleratorTarget* target);
  void UnregisterAccelerators(IAcceleratorTarget* target);
  // The newest target of the key first; true when one used it.
  bool ProcessAccelerator(const CAccelerator& accel);

 private:
  struct Entry {
    CAccelerator accel;
    IAcceleratorTarget* target;
  };
  std::vector<Entry> entries_;
};

}  // namespace SOUI
