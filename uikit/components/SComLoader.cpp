#include "uikit/components/SComLoader.h"

namespace SOUI {

namespace {
constexpr size_t kMaxPathUnits = 259;  // 260 with the terminating zero
}

BOOL SComLoader::CreateInstance(const std::wstring& path, IObjRef** out) {
  if (!create_) {
    create_ = FindComponent(path);
    if (!create_) return FALSE;
    path_ = path.substr(0, kMaxPathUnits);
  }
  return create_(out);
}

void SComLoader::Free() {
  create_ = nullptr;
  path_.clear();
}

}  // namespace SOUI
