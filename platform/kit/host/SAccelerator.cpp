#include "platform/kit/host/SAccelerator.h"

#include <algorithm>

#include "platform/kit/window/SWindow.h"

namespace SOUI {

CAccelerator CAccelerator::FromText(const std::wstring& text) {
  UINT vk = 0, mods = 0;
  if (!ParseAccelerator(text, &vk, &mods)) return CAccelerator();
  return CAccelerator(vk, mods);
}

void SAcceleratorMgr::RegisterAccelerator(const CAccelerator& accel, IAcceleratorTarget* target) {
  entries_.push_back({accel, target});
}

void SAcceleratorMgr::UnregisterAccelerator(const CAccelerator& accel, IAcceleratorTarget* target) {
  std::erase_if(entries_, [&](const Entry& e) { return e.accel == accel && e.target == target; });
}

void SAcceleratorMgr::UnregisterAccelerators(IAcceleratorTarget* target) {
  std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
}

bool SAcceleratorMgr::ProcessAccelerator(const CAccelerator& accel) {
  std::vector<Entry> entries = entries_;
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->accel == accel && it->target->OnAcceleratorPressed(accel)) return true;
  }
  return false;
}

}  // namespace SOUI
