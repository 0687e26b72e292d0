#include "engine/canvas/CObsVideoHelper.h"

#include <string>

#include "engine/singleton/CObsEngine.h"
#include "platform/win32/dialogs/message_box.h"
#include "platform/win32/monitors/monitors.h"

namespace {

constexpr char kResetFailedTitle[] = "提示";

CObsCore* Core() { return CObsEngine::GetInstance()->core; }

BOOL KeepFirstMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) *reinterpret_cast<RECT*>(data) = info.rcMonitor;
  return FALSE;  // the first one is all we need
}

}  // namespace

CObsVideoHelper* CObsVideoHelper::GetInstance() {
  static CObsVideoHelper* helper = new CObsVideoHelper();
  return helper;
}

int CObsVideoHelper::StoreCanvasSize(int width, int height) {
  CObsCore* core = Core();
  if (!core) return 0;
  const int changed = (core->width != width || core->height != height) ? 1 : 0;
  core->width = width;
  core->height = height;
  return changed;
}

void CObsVideoHelper::ResetVideoOrTell() {
  CObsCore* core = Core();
  if (!core || core->ResetVideo()) return;
  // The error text on its first line, an empty second line.
  const std::string text = core->errorText + "\n";
  MessageBoxA(nullptr, text.c_str(), kResetFailedTitle, MB_OKCANCEL);
}

int CObsVideoHelper::SetCanvasSize(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  if (!StoreCanvasSize(width, height)) return 0;
  ResetVideoOrTell();
  return 1;
}

void CObsVideoHelper::SetCanvasToMonitor() {
  const auto [width, height] = GetPrimaryMonitorSize();
  StoreCanvasSize(width, height);
  ResetVideoOrTell();
}

int CObsVideoHelper::SetFrameRate(int fps) {
  CObsCore* core = Core();
  if (!core || (core->fpsDen != 0 && core->fpsNum / core->fpsDen == fps)) return 0;
  core->fpsNum = fps;
  core->fpsDen = 1;
  core->ResetVideo();
  return 1;
}

int CObsVideoHelper::SetAdapter(int adapter) {
  CObsCore* core = Core();
  if (!core || core->adapter == adapter) return 0;
  core->adapter = adapter;
  core->ResetVideo();
  return 1;
}

std::pair<int, int> GetPrimaryMonitorSize() {
  const CoreVideoParam defaults;
  RECT first{0, 0, defaults.width, defaults.height};
  EnumDisplayMonitors(nullptr, nullptr, KeepFirstMonitor, reinterpret_cast<LPARAM>(&first));
  return {first.right - first.left, first.bottom - first.top};
}
