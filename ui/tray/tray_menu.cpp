#include "ui/tray/tray_menu.h"

namespace {

constexpr int kCommandSettings = 101;
constexpr int kCommandStartOrPause = 102;
constexpr int kCommandStop = 103;
constexpr int kCommandToggleFlow = 105;
constexpr int kCommandShowMain = 106;
constexpr int kCommandExit = 107;

constexpr int kIconContinue = 0;
constexpr int kIconPause = 1;
constexpr int kIconStop = 2;
constexpr int kIconFlow = 3;
constexpr int kIconShowMain = 4;
constexpr int kIconSettings = 5;
constexpr int kIconExit = 6;

}  // namespace

std::vector<TrayMenuItem> TrayMenuItems(const TrayMenuState& state) {
  std::vector<TrayMenuItem> items;
  if (state.recording) {
    if (state.paused) items.push_back({kCommandStartOrPause, L"继续", kIconContinue});
    else items.push_back({kCommandStartOrPause, L"暂停", kIconPause});
    items.push_back({kCommandStop, L"终止", kIconStop});
  }
  if (state.recording && state.modeUsesFlow)
    items.push_back({kCommandToggleFlow, state.flowVisible ? L"隐藏悬浮窗" : L"显示悬浮窗", kIconFlow});
  items.push_back({kCommandShowMain, L"打开主界面", kIconShowMain});
  items.push_back({kCommandSettings, L"设置", kIconSettings});
  items.push_back({kCommandExit, L"退出程序", kIconExit});
  return items;
}
