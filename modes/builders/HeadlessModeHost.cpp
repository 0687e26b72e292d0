#include "modes/builders/HeadlessModeHost.h"

#include "app/settings/CFileSetting.h"
#include "platform/win32/core/debug.h"

namespace {
constexpr int kOk = 1;
}  // namespace

HeadlessModeHost::HeadlessModeHost() = default;
HeadlessModeHost::~HeadlessModeHost() = default;

CFileSetting* HeadlessModeHost::GetSetting() {
  if (!setting_) setting_ = std::make_unique<CFileSetting>();
  return setting_.get();
}

int HeadlessModeHost::ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring&) {
  OutputDebugStringW((title + L": " + line).c_str());
  return kOk;
}
