#include "ui/watch/SDlgTipWindowChange.h"

#include <algorithm>
#include <memory>

#include "app/settings/CFileSetting.h"
#include "engine/enum/window_enum.h"
#include "engine/sources/IRecSrcWindow.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/watch/CTaskObserve.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr int kWarningPage = 0;
constexpr int kWatchingPage = 1;
constexpr wchar_t kTaskName[] = L"检测";

}  // namespace

SDlgTipWindowChange::SDlgTipWindowChange(bool watching, CFileSetting& setting, HWND mainWindow)
    : SDlgBase(UIRES.LAYOUT.dlg_tip_window_change), watching_(watching), setting_(setting), mainWindow_(mainWindow) {
  // The watcher is no modal run: nothing lies over its parent.
  if (watching_) SetUseMaskFlag(false);
}

SDlgTipWindowChange::~SDlgTipWindowChange() { tasks_.CancelAll(); }

void SDlgTipWindowChange::Observe(bool start, IRecSrcWindow* source) {
  tasks_.CancelAll();
  if (!start || !source) return;
  const HWND window = FindSourceWindow(source);
  RECT rect{};
  if (window) ::GetWindowRect(window, &rect);
  tasks_.AddTask(kTaskName, std::make_shared<CTaskObserve>(m_hWnd, window, rect, Utf8ToWideStr(source->GetWindowClass()),
                                                           Utf8ToWideStr(source->GetWindowTitle()),
                                                           Utf8ToWideStr(source->GetWindowExe())));
}

BOOL SDlgTipWindowChange::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                               DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_CLOSE:
      OnClose();
      result = 0;
      return TRUE;
    case WM_DESTROY:
      if (watching_) CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
      tasks_.CancelAll();
      break;
    case WM_OBSERVED_WND_CHANGED:
      OnChanged(reinterpret_cast<HWND>(lParam));
      result = 0;
      return TRUE;
    default:
      break;
  }
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgTipWindowChange::OnInitDialog() {
  tabMain_ = FindChildByName(L"tab_main");
  chkShow_ = FindChildByName(L"chk_show");
  auto* tab = dynamic_cast<STabCtrl*>(tabMain_);
  if (watching_) {
    CMgrDlgRecall::Instance()->AddWnd(m_hWnd);
    if (tab) tab->SetCurSel(kWatchingPage);
    return;
  }
  if (tab) tab->SetCurSel(kWarningPage);
  const int before = setting_.windowChangeTipCount;
  // Kept at 0 once run out, the least value the settings file takes back.
  setting_.windowChangeTipCount = std::max(before - 1, 0);
  if (chkShow_) chkShow_->SetVisible(before < 1 ? TRUE : FALSE, TRUE);
}

void SDlgTipWindowChange::OnChanged(HWND window) {
  // Topmost before it is shown: a change of that state maps the window anew, and the window
  // manager would place it again.
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(SW_SHOW);
  SetFocus();
  CenterWindow(window ? window : ::GetDesktopWindow());
}

void SDlgTipWindowChange::OnClose() {
  if (watching_) ShowWindow(SW_HIDE);
  else EndDialog(kClosed);
}

BOOL SDlgTipWindowChange::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_close") OnClose();
  else if (name == L"btn_ok") EndDialog(kOk);
  else if (name == L"btn_stop") PostMessageW(mainWindow_, WM_COMMAND, kCommandStop, 0);
  else if (name == L"btn_continue") ShowWindow(SW_HIDE);
  else if (name == L"chk_show" && chkShow_) setting_.windowChangeTipOn = chkShow_->IsChecked() ? 0 : 1;
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

}  // namespace SOUI
