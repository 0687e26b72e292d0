#include "ui/flow/flow_rules.h"

#include <algorithm>

#include "app/helpers/hotkey_text.h"

namespace {

constexpr wchar_t kStartClass[] = L"fdcls_btn_start";
constexpr wchar_t kPauseClass[] = L"fdcls_btn_pause";
// How close to the left or right limit the bar must come before it slides.
constexpr int kLeftZone = 20;
constexpr int kRightZone = 10;
// What stays visible of a hidden bar, and how far one tick moves it.
constexpr int kStrip = 10;
constexpr int kStep = 5;

std::wstring WithKey(const wchar_t* format, const std::wstring& keyDescription) {
  std::wstring text(format);
  const size_t at = text.find(L"%s");
  if (at != std::wstring::npos) text.replace(at, 2, HotkeyTipText(keyDescription));
  return text;
}

}  // namespace

FlowButtons FlowButtonsFor(bool paused, bool recording, const std::wstring& startStopKey,
                           const std::wstring& pauseKey) {
  FlowButtons b{false, kStartClass, WithKey(L"开始录制（%s）", startStopKey), WithKey(L"结束录制（%s）", startStopKey)};
  if (paused) {
    b.endEnabled = true;
    b.startTip = WithKey(L"继续开始录制（%s）", pauseKey);
  } else if (recording) {
    b.endEnabled = true;
    b.startClass = kPauseClass;
    b.startTip = WithKey(L"暂停录制（%s）", pauseKey);
  }
  return b;
}

FlowShown FlowShownFor(bool show, bool starting, bool settingShowFlow, bool recording, FlowModeCaps caps) {
  const bool visible = starting ? settingShowFlow && caps.flow : show && recording && caps.flow;
  return FlowShown{visible, caps.screenshot, caps.paint};
}

int FlowSlideLeft(int left, int width, int leftLimit, int rightLimit, bool inside) {
  const int right = left + width;
  if (left < leftLimit + kLeftZone) {
    if (!inside) {
      const int hidden = leftLimit + kStrip - width;
      return std::max(left - kStep, hidden);
    }
    return left >= leftLimit ? leftLimit : std::min(left + kStep, leftLimit);
  }
  if (rightLimit - right < kRightZone) {
    if (!inside) {
      const int hidden = rightLimit - kStrip;
      return std::min(left + kStep, hidden);
    }
    const int shown = rightLimit - width;
    return left <= shown ? shown : std::max(left - kStep, shown);
  }
  return left;
}
