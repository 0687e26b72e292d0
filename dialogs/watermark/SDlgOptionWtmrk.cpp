#include "dialogs/watermark/SDlgOptionWtmrk.h"

#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/SDlgEditWtmrks.h"
#include "dialogs/watermark/SFlowMaxsize.h"
#include "dialogs/watermark/logo_source.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/preview/player/obs_player_events.h"
#include "engine/sources/IRecSrc.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/IRecText.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/tab/STabCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/monitors/monitors.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"
#include "uikit/controls/realwndex/SRealWndEx.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/toast/SDlgToast.h"

namespace SOUI {
namespace {

// As a double click on the caption sends them; the host reads them without the low four bits.
constexpr WPARAM kSysMaximize = 61490;
constexpr WPARAM kSysRestore = 61730;
constexpr wchar_t kTipEnterFullScreen[] = L"双击画面可进入全屏模式";
constexpr wchar_t kTipLeaveFullScreen[] = L"双击画面退出全屏模式";
constexpr wchar_t kTooManyWtmrks[] = L"最多可添加10个水印！";
constexpr wchar_t kClassMax[] = L"cls_wnd_max";
constexpr wchar_t kClassNormal[] = L"cls_wnd_normal";
// The window manager may still move and size the dialog after it told of a change: the hint is
// laid over the preview once more when things have settled.
constexpr UINT_PTR kReplaceFlowTimer = 55;
constexpr UINT kReplaceFlowDelayMs = 100;
// The hint is shown again once the dialog has asked to be mapped: a window manager that met the
// hint before the dialog does not know it as the dialog's own window, stacks the dialog over it
// and gives it the focus.
constexpr UINT kMsgShowFlow = WM_APP + 55;

}  // namespace

SDlgOptionWtmrk::SDlgOptionWtmrk(std::shared_ptr<CAdapterListWtmrk> list, SDlgToast* toast)
    : SDlgBase(UIRES.LAYOUT.dlg_option_wtmk), list_(std::move(list)), toast_(toast) {}

SDlgOptionWtmrk::~SDlgOptionWtmrk() {
  if (list_) list_->SetOwnerDialog(nullptr);
  if (monisetOp_) monisetOp_->SetHostWnd(nullptr);
  if (flow_ && flow_->m_hWnd) flow_->DestroyWindow();
}

BOOL SDlgOptionWtmrk::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                           DWORD msgMapId) {
  if (msg == WM_CLOSE) {
    End(kClosed);
    result = 0;
    return TRUE;
  }
  const BOOL handled = SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  if (msg == WM_INITDIALOG) OnInitDialog();
  if (msg == WM_SHOWWINDOW && wParam && flow_) PostMessage(kMsgShowFlow);
  if (msg == kMsgShowFlow && flow_ && IsWindowVisible()) {
    // Once a dialog is opened over this one, showing the hint again would lay it over that dialog.
    // Such a dialog disables this one while it runs; the registry's top dialog is no test of it, as
    // a dialog just closed may still be recorded there.
    if (IsWindowEnabled()) {
      flow_->ShowWindow(SW_HIDE);
      flow_->ShowWindow(SW_SHOWNOACTIVATE);
    }
    return TRUE;
  }
  if (msg == WM_SIZE && initialised_) OnSize(wParam);
  if ((msg == WM_SIZE || msg == WM_MOVE) && initialised_ && monisetOp_) {
    monisetOp_->UpdateRealWndPos();
    SetTimer(kReplaceFlowTimer, kReplaceFlowDelayMs);
  }
  if (msg == WM_TIMER && wParam == kReplaceFlowTimer) {
    KillTimer(kReplaceFlowTimer);
    if (monisetOp_) monisetOp_->UpdateRealWndPos();
    return TRUE;
  }
  return handled;
}

BOOL SDlgOptionWtmrk::_HandleEvent(EventArgs* evt) {
  const int id = evt->GetEventID();
  const std::wstring& name = evt->nameFrom;
  if (id == SEvtObsSelectChanged::EventID && name == L"moniset_op") {
    OnPreviewSelect(evt);
    return TRUE;
  }
  if (id == SEvtObsLButtonDbClk::EventID && name == L"moniset_op") {
    ToggleFullScreen();
    return TRUE;
  }
  if (id != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  if (name == L"btn_close") End(kClosed);
  else if (name == L"btn_ok" || name == L"btn_save") End(kSaved);
  else if (name == L"btn_add_wtmrk" || name == L"btn_list_add") OnAddWtmrk();
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

int SDlgOptionWtmrk::CloseByRecall() {
  End(kDlgClosedByRecall);
  return kDlgClosedByRecall;
}

void SDlgOptionWtmrk::OnInitDialog() {
  monisetOp_ = FindChildByName2<SRealWndEx>(L"moniset_op");
  player_ = monisetOp_ ? static_cast<CObsPlayer*>(monisetOp_->GetData()) : nullptr;
  listView_ = FindChildByName2<SMCListViewEx>(L"list_wtmrk");
  tabMain_ = FindChildByName2<STabCtrl>(L"tab_main");
  IRecTask* preview = list_ ? list_->GetPreviewTask() : nullptr;
  if (list_) list_->SetOwnerDialog(this);
  // Without a scene (the engine did not start) the dialog only shows its empty page.
  if (listView_ && preview) listView_->SetAdapter(list_.get());
  if (player_ && preview) {
    player_->SetTask(preview);
    player_->SetBackgroundColor();
    player_->editingDisabled = 0;
    player_->menuEnabled = 1;
    if (IRecSrc* logo = FindLogoImageSource()) player_->SetSourceSelectable(logo->GetName(), false);
    if (IRecSrc* background = list_->GetBackground()) player_->SetSourceSelectable(background->GetName(), false);
  }
  if (player_ && monisetOp_) {
    flow_ = std::make_unique<SFlowMaxsize>(player_->m_hWnd);
    flow_->Create(m_hWnd);
    flow_->SendMessage(WM_INITDIALOG);
    flow_->ShowWindow(SW_SHOWNOACTIVATE);
    monisetOp_->SetHostWnd(flow_.get());
    monisetOp_->UpdateRealWndPos();
  }
  if (listView_ && preview) {
    CAdapterListWtmrk* list = list_.get();
    listView_->GetEventSet()->subscribeEvent(EventLVSelChanged::EventID,
                                             [list](EventArgs* e) { return list->OnListSelChanged(e); });
  }
  UpdatePage();
  initialised_ = true;
}

void SDlgOptionWtmrk::UpdatePage() {
  const bool hasItems = list_ && list_->GetPreviewTask() && list_->GetWtmrkCount() > 0;
  if (tabMain_) tabMain_->SetCurSel(hasItems ? kPageList : kPageEmpty);
  if (list_ && list_->GetPreviewTask()) list_->notifyDataSetChanged();
}

void SDlgOptionWtmrk::OnPreviewSelect(EventArgs* evt) {
  if (!listView_ || !list_) return;
  const auto& names = static_cast<SEvtObsSelectChanged*>(evt)->names;
  if (names.empty()) {
    listView_->SetSel(-1, FALSE);
    return;
  }
  const int index = list_->GetWtmrkMemos().IndexOf(names.front());
  if (index < 0) return;
  listView_->SetSel(index, FALSE);
  listView_->EnsureVisible(index);
}

void SDlgOptionWtmrk::ToggleFullScreen() {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  if (IsZoomed()) {
    SendMessage(WM_SYSCOMMAND, kSysRestore);
    if (flow_) flow_->SetTipText(kTipEnterFullScreen);
    return;
  }
  const RECT& rc = info.rcMonitor;
  SetWindowPos(HWND_TOPMOST, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  SendMessage(WM_SYSCOMMAND, kSysMaximize);
  if (flow_) flow_->SetTipText(kTipLeaveFullScreen);
}

void SDlgOptionWtmrk::OnSize(WPARAM type) {
  if (!monisetOp_) return;
  // Other size types leave the preview's place as it is.
  if (type == SIZE_MAXIMIZED) monisetOp_->SetAttribute(L"class", kClassMax);
  else if (type == SIZE_RESTORED) monisetOp_->SetAttribute(L"class", kClassNormal);
}

void SDlgOptionWtmrk::OnAddWtmrk() {
  if (!list_ || !list_->GetPreviewTask()) return;
  if (list_->GetWtmrkCount() >= kMaxWtmrks) {
    if (toast_) toast_->Show(kTooManyWtmrks, L"");
    return;
  }
  SDlgEditWtmrks editor;
  if (editor.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()) != SDlgEditWtmrks::kSaved) return;
  AddEditedWtmrk(editor.GetKind(), editor.GetContent(), editor.GetFontString(), editor.GetColor());
}

void SDlgOptionWtmrk::AddEditedWtmrk(int kind, const std::wstring& content, const std::wstring& font, COLORREF color) {
  IRecTask* preview = list_ ? list_->GetPreviewTask() : nullptr;
  if (!preview) return;
  IRecSrc* added = nullptr;
  if (kind == WtmrkText || kind == WtmrkTime) {
    if (auto* text = dynamic_cast<IRecText*>(preview->AddSourceOfType(RecSrcText))) {
      text->SetFont(WideToUtf8Str(font).c_str());
      text->SetColor(static_cast<int>(color));
      text->SetWrap(true);
      if (kind == WtmrkTime) text->SetTimeFormat(WideToUtf8Str(content).c_str(), true);
      else text->SetText(WideToUtf8Str(content).c_str());
      added = text;
    }
  } else if (kind == WtmrkImage && !content.empty()) {
    if (auto* image = dynamic_cast<IRecSrcImg*>(preview->AddSourceOfType(RecSrcImg))) {
      image->SetFile(WideToUtf8Str(content));
      added = image;
    }
  }
  if (!added) return;
  list_->AddWtmrkFromSource(preview, added);
  if (listView_ && list_->GetWtmrkCount() > 0) listView_->SetSel(list_->GetWtmrkCount() - 1, TRUE);
  UpdatePage();
}

void SDlgOptionWtmrk::End(INT_PTR code) {
  if (listView_) listView_->SetAdapter(nullptr);
  if (player_) player_->SetTask(nullptr);
  // Rebuilds the rows from the scene (the places the user gave them) and writes them at once,
  // so a crash later in the run loses nothing.
  if (list_) list_->SaveWtmrks();
  EndDialog(code);
}

}  // namespace SOUI
