#pragma once
// The items of the tray icon's menu for a recording's state: while recording, pause or continue
// and stop; the floating bar's toggle when the mode uses the bar; then always "打开主界面",
// "设置" and "退出程序". Icons are indexes into the menu's icon skin.
#include <string>
#include <vector>

struct TrayMenuItem {
  int id = 0;
  std::wstring text;
  int icon = -1;
  bool operator==(const TrayMenuItem&) const = default;
};

struct TrayMenuState {
  bool recording = false;
  bool paused = false;
  // The current mode shows the floating bar while it records.
  bool modeUsesFlow = false;
  bool flowVisible = false;
};

std::vector<TrayMenuItem> TrayMenuItems(const TrayMenuState& state);
