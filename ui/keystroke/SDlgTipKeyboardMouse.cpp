#include "ui/keystroke/SDlgTipKeyboardMouse.h"

#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/render/IRenderTarget.h"
#include "platform/win32/monitors/monitors.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/keystroke/key_text_style.h"
#include "ui/keystroke/tip_lines.h"

namespace {

std::unique_ptr<SOUI::SDlgTipKeyboardMouse> g_keyMouseTip;

}  // namespace

namespace SOUI {
namespace {

constexpr float kFadeAlone = 2.0f;
constexpr float kFadeSeveral = 6.0f;
constexpr int kMaxChars = 20;

}  // namespace

SDlgTipKeyboardMouse::SDlgTipKeyboardMouse() : SDlgBaseWnd(UIRES.LAYOUT.dlg_tip_keyboard_mouse) {}

SDlgTipKeyboardMouse::~SDlgTipKeyboardMouse() {
  if (capture_) capture_->Enable(false);
  capture_.reset();
}

BOOL SDlgTipKeyboardMouse::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                                DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      OnInitDialog();
      result = TRUE;
      return TRUE;
    case WM_TIMER:
      if (wParam == kFadeTimer && !hover_) OnFadeTick();
      break;
    case WM_MOUSEMOVE: hover_ = true; break;
    case WM_MOUSELEAVE: hover_ = false; break;
    case kRefreshLinesMessage:
      RefreshLines();
      result = 0;
      return TRUE;
    default: break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

int SDlgTipKeyboardMouse::LineCount() const { return wndTip_ ? wndTip_->GetChildrenCount() : 0; }

SWindow* SDlgTipKeyboardMouse::Line(int index) const { return wndTip_ ? wndTip_->GetChild(index) : nullptr; }

void SDlgTipKeyboardMouse::OnInitDialog() {
  sizeChars_ = kMaxChars;
  hover_ = false;
  wndTip_ = FindChildByName(L"wnd_tip");
  if (!capture_) capture_ = std::make_unique<KeyInputCapture>();
  capture_->SetTargetWindow(m_hWnd);
  capture_->SetMaxItems(LineCount());
  capture_->SetMaxChars(kMaxChars);
  Relayout();
  PlaceOnMonitor();
}

void SDlgTipKeyboardMouse::PlaceOnMonitor() {
  SWindow* first = Line(0);
  CSize extent;
  CRect padding;
  if (std::unique_ptr<IRenderTarget> rt = IRenderFactory::Current()->CreateRenderTarget(); rt && first) {
    first->BeforePaintEx(rt.get());
    extent = rt->MeasureText(std::wstring(static_cast<size_t>(sizeChars_), L'A'));
    padding = first->GetStyle().GetPadding(GetScale());
  }
  const int width = extent.cx + padding.left + padding.right;
  SetHostAttribute(L"width", std::to_wstring(width));
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  const RECT rc = KeyTipPlacement(info.rcWork, width, GetWindowRect().Height());
  SetWindowPos(HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
}

void SDlgTipKeyboardMouse::Relayout() {
  for (int i = 0; i < LineCount(); ++i) ApplyKeyTextStyle(Line(i), file_, false);
  const CRect before = GetWindowRect();
  UpdateLayout();
  const CRect after = GetWindowRect();
  SetWindowPos(nullptr, before.left, before.bottom - after.Height(), after.Width(), after.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (capture_) capture_->Enable(file_.enable);
  if (file_.enable) SetTimer(kFadeTimer, kFadePeriodMs);
  else KillTimer(kFadeTimer);
  RefreshLines();
}

void SDlgTipKeyboardMouse::SetEnable(bool on) {
  file_.enable = on;
  Relayout();
}

void SDlgTipKeyboardMouse::OnFadeTick() {
  if (capture_) capture_->FadeOldest(kFadeAlone, kFadeSeveral);
  RefreshLines();
}

void SDlgTipKeyboardMouse::RefreshLines() {
  const std::vector<KeyDisplayItem> items = capture_ ? capture_->Snapshot() : std::vector<KeyDisplayItem>();
  if (!file_.enable || items.empty()) {
    if (IsWindowVisible()) ShowWindow(SW_HIDE);
    return;
  }
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  const std::vector<KeyTipLine> lines =
      ArrangeKeyTipLines(items, LineCount(), SitsInLowerHalf(GetWindowRect(), info.rcMonitor));
  for (int i = 0; i < LineCount(); ++i) {
    // A line without an item keeps its text, cleared: the window keeps its height.
    SWindow* line = Line(i);
    const KeyTipLine& shown = lines[static_cast<size_t>(i)];
    if (shown.alpha > 0) line->SetWindowText(shown.text);
    line->SetAttribute(L"alpha", std::to_wstring(shown.alpha));
  }
  if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
}

}  // namespace SOUI

SOUI::SDlgTipKeyboardMouse* GetKeyMouseTipWnd() {
  if (!g_keyMouseTip) g_keyMouseTip = std::make_unique<SOUI::SDlgTipKeyboardMouse>();
  return g_keyMouseTip.get();
}

SOUI::SDlgTipKeyboardMouse* ExistingKeyMouseTipWnd() { return g_keyMouseTip.get(); }

void DeleteKeyMouseTipWnd() {
  if (g_keyMouseTip && g_keyMouseTip->m_hWnd) g_keyMouseTip->DestroyWindow();
  g_keyMouseTip.reset();
}
