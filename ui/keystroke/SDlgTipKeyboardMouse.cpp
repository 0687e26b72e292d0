#include "ui/keystroke/SDlgTipKeyboardMouse.h"

#include <algorithm>

#include "platform/kit/host/kept_host.h"
#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/render/IRenderTarget.h"
#include "platform/win32/monitors/monitors.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/keystroke/key_text_style.h"
#include "ui/keystroke/tip_lines.h"

namespace {

SOUI::KeptHost<SOUI::SDlgTipKeyboardMouse> g_keyMouseTip;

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
      if (wParam == kFadeTimer) OnFadeTick();
      break;
    case kRefreshLinesMessage:
      RefreshLines();
      result = 0;
      return TRUE;
    default: break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

int SDlgTipKeyboardMouse::LineCount() const {
  return wndTip_ ? std::min(wndTip_->GetChildrenCount(), shownLines_) : 0;
}

SWindow* SDlgTipKeyboardMouse::Line(int index) const { return wndTip_ ? wndTip_->GetChild(index) : nullptr; }

void SDlgTipKeyboardMouse::OnInitDialog() {
  wndTip_ = FindChildByName(L"wnd_tip");
  // It only shows what was pressed: every click goes to the window under it.
  ModifyStyleEx(0, WS_EX_LAYERED | WS_EX_TRANSPARENT);
  if (!capture_) capture_ = std::make_unique<KeyInputCapture>();
  capture_->SetTargetWindow(m_hWnd);
  Relayout();
  PlaceOnMonitor();
}

RECT SDlgTipKeyboardMouse::WorkArea() const {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

void SDlgTipKeyboardMouse::PlaceOnMonitor() {
  const CRect now = GetWindowRect();
  const RECT rc = KeyTipPlacement(WorkArea(), now.Width(), now.Height());
  SetWindowPos(HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE);
}

int SDlgTipKeyboardMouse::FitToRoom(const SIZE& room) {
  const int count = wndTip_ ? wndTip_->GetChildrenCount() : 0;
  // The lines measured at the font: as many as the room holds, at least one.
  for (int i = 0; i < count; ++i) wndTip_->GetChild(i)->SetVisible(TRUE);
  UpdateLayout();
  shownLines_ = 1;
  for (int i = 1; i < count; ++i)
    if (wndTip_->GetChild(i)->GetWindowRect().bottom <= room.cy) shownLines_ = i + 1;
  for (int i = shownLines_; i < count; ++i) wndTip_->GetChild(i)->SetVisible(FALSE);
  // As many letters as the room is wide, at most twenty.
  SWindow* first = Line(0);
  CSize letter;
  CRect padding;
  if (std::unique_ptr<IRenderTarget> rt = IRenderFactory::Current()->CreateRenderTarget(); rt && first) {
    first->BeforePaintEx(rt.get());
    letter = rt->MeasureText(L"A");
    padding = first->GetStyle().GetPadding(GetScale());
  }
  const int sides = padding.left + padding.right;
  const int chars = letter.cx > 0 ? std::clamp((room.cx - sides) / letter.cx, 1, kMaxChars) : kMaxChars;
  if (capture_) {
    capture_->SetMaxItems(shownLines_);
    capture_->SetMaxChars(chars);
  }
  return std::min(static_cast<int>(room.cx), chars * static_cast<int>(letter.cx) + sides);
}

void SDlgTipKeyboardMouse::Relayout() {
  const int count = wndTip_ ? wndTip_->GetChildrenCount() : 0;
  for (int i = 0; i < count; ++i) ApplyKeyTextStyle(wndTip_->GetChild(i), file_, false);
  const RECT workArea = WorkArea();
  const CRect before = GetWindowRect();
  const int width = FitToRoom(KeyTipRoom(workArea));
  SetHostAttribute(L"width", std::to_wstring(width));
  UpdateLayout();
  const int height = GetWindowRect().Height();
  const RECT rc =
      KeepKeyTipInside(RECT{before.left, before.bottom - height, before.left + width, before.bottom}, workArea);
  SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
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
  // Most ticks change nothing shown (an opacity shows in steps, keys come a few a second): those
  // leave the window alone instead of asking the X server for its monitor a hundred times a second.
  std::vector<KeyTipLine> looks = KeyTipLooks(capture_ ? capture_->Snapshot() : std::vector<KeyDisplayItem>());
  if (looks == tickLooks_ && IsWindowVisible() == (file_.enable && !looks.empty())) return;
  tickLooks_ = std::move(looks);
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
    if (shown.alpha > 0 && line->GetWindowText() != shown.text) line->SetWindowText(shown.text);
    // Each change paints the window again and, without a compositor, shapes it anew.
    if (line->GetStyle().alpha != shown.alpha) line->SetAttribute(L"alpha", std::to_wstring(shown.alpha));
  }
  if (!IsWindowVisible()) ShowWindow(SW_SHOWNOACTIVATE);
}

}  // namespace SOUI

SOUI::SDlgTipKeyboardMouse* GetKeyMouseTipWnd() {
  return g_keyMouseTip.Get();
}

SOUI::SDlgTipKeyboardMouse* ExistingKeyMouseTipWnd() { return g_keyMouseTip.Existing(); }

void DeleteKeyMouseTipWnd() {
  g_keyMouseTip.DestroyAndDelete();
}
