#include "services/webdlg/SDlgWke.h"

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/windows.h"
#include "resources/uires.h"
#include "services/client/IServiceClient.h"
#include "services/client/service_version.h"
#include "services/usage/usage_events.h"
#include "services/webdlg/wke_dlg_page_code.h"
#include "services/webdlg/wke_dlg_sizes.h"
#include "services/webdlg/wke_page_functions.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace SOUI {
namespace {

constexpr INT_PTR kResultClosed = IDCANCEL;
constexpr DWORD kFadeInMs = 80;
constexpr wchar_t kServiceSource[] = L"pc_button";

}  // namespace

SDlgWke::SDlgWke() : SDlgBase(UIRES.LAYOUTGLOBAL.XML_WKEDLG), lastLoadResult_(SWkeWebkit::kRelayoutFailed) {}

wkeWebView SDlgWke::GetWebView() const { return frame_.WebView() ? frame_.WebView()->GetWebView() : nullptr; }

void SDlgWke::OnInitDialog() {
  frame_.ShowError(false);
  frame_.HideCaption();
  frame_.SetCornerRadius(kWkeDlgCornerRadius);
  frame_.ShowLoading(true);
  SetDlgKind(kind_);
  initialised_ = true;
}

void SDlgWke::SetDlgKind(WkeDlgKind kind) {
  kind_ = kind;
  lastLoadResult_ = SWkeWebkit::kRelayoutFailed;
  fitPending_ = false;
  errorShown_ = false;
  if (kind == kWkeDlgKindAbout) url_ = GetServiceClient()->GetAboutPageUrl();
  else if (kind == kWkeDlgKindFeedback) url_.clear();
  BindWkeDlgPageFunctions(GetWebView(), kind, m_hWnd);
  if (!url_.empty()) {
    frame_.WebView()->SetAttribute(L"url", url_);
    return;
  }
  // Nothing to load: the error page at once, and no request.
  frame_.ShowLoading(false);
  frame_.HideCaption();
  frame_.ShowError(true);
  errorShown_ = true;
}

void SDlgWke::Refresh() {
  frame_.ResizeFrame(ScaleWkeDlgSize(WkeDlgRefreshSize(kind_), GetScale()));
  frame_.ShowError(false);
  frame_.HideCaption();
  frame_.ShowLoading(false);
  frame_.CentreOverParent();
  SetDlgKind(kind_);
}

void SDlgWke::Reload() {
  frame_.ShowError(false);
  frame_.HideCaption();
  frame_.ShowLoading(true);
  frame_.CentreOverParent();
  SetDlgKind(kind_);
}

void SDlgWke::OnRelayout(WPARAM loadResult, LPARAM control) {
  switch (static_cast<int>(static_cast<LONG_PTR>(loadResult))) {
    case SWkeWebkit::kRelayoutLoaded:
      // The view's blank first page may finish after the error page came (no address, or the
      // address failed): the error page, whose buttons are the way out, stays until "刷新".
      if (errorShown_) break;
      lastLoadResult_ = SWkeWebkit::kRelayoutLoaded;
      frame_.ShowError(false);
      // The engine tells the page's size with its first picture, which may come after the load
      // has ended: fitted before, the window would shrink to nothing and the engine, given no
      // room, would never tell it.
      fitPending_ = true;
      FitToPageOnceSized();
      break;
    case SWkeWebkit::kRelayoutFailed:
    case SWkeWebkit::kRelayoutTimedOut:
      // The failure is reported once, when the web view tells it, not again after a DPI change.
      ShowFailure(control != 0);
      break;
    default:
      break;
  }
}

void SDlgWke::FitToPage() {
  const CSize content = frame_.WebView()->GetContentSize();
  frame_.SetCornerRadius(0);
  frame_.HideCaption();
  frame_.ResizeFrame(SIZE{content.cx, content.cy});
  frame_.CentreOverParent();
  const bool wasLoading = frame_.IsLoading();
  frame_.ShowLoading(false);
  if (wasLoading) AnimateHostWindow(kFadeInMs, AW_BLEND);
  frame_.CentreOverParent();
  frame_.WebView()->SetFocus();
}

void SDlgWke::FitToPageOnceSized() {
  if (!fitPending_ || !frame_.PageSizeKnown()) return;
  fitPending_ = false;
  FitToPage();
}

void SDlgWke::ShowFailure(bool report) {
  lastLoadResult_ = SWkeWebkit::kRelayoutFailed;
  errorShown_ = true;
  // The loading overlay would push the error page out of its window, out of reach.
  frame_.ShowLoading(false);
  frame_.HideCaption();
  frame_.ShowError(true);
  // The hidden page would keep the keyboard, and Escape with it.
  SetFocus();
  AnimateHostWindow(kFadeInMs, AW_BLEND);
  if (report) ReportWebPageLoadFail(url_);
}

void SDlgWke::OnPageCode(int code) {
  if (const auto result = WkeDlgPageCodeResult(code)) EndDialog(*result);
}

void SDlgWke::OpenServicePage() {
  IServiceClient* client = GetServiceClient();
  client->OpenServicePage(kProductName, kServiceSource, 0, client->GetWebAppUrl());
}

int SDlgWke::OnDpiChanged(WORD scale, const RECT* suggested) {
  const int handled = SDlgBase::OnDpiChanged(scale, suggested);
  if (!initialised_) return handled;
  // A page still loading keeps loading, in the loading window of the new scale.
  if (frame_.IsLoading()) frame_.ShowLoading(true);
  else SendMessageW(m_hWnd, WM_WEBDLG_RELAYOUT, static_cast<WPARAM>(static_cast<LONG_PTR>(lastLoadResult_)), 0);
  return handled;
}

BOOL SDlgWke::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                   DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG: {
      if (!frame_.Attach(this)) return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      OnInitDialog();
      result = TRUE;
      return TRUE;
    }
    case WM_WEBDLG_RELAYOUT:
      if (::IsWindow(m_hWnd)) OnRelayout(wParam, lParam);
      return TRUE;
    case WM_WKEDLG_PAGE_CODE:
      if (::IsWindow(m_hWnd)) OnPageCode(static_cast<int>(static_cast<LONG_PTR>(wParam)));
      return TRUE;
    case WM_CLOSE:
      EndDialog(kResultClosed);
      return TRUE;
    default:
      return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  }
}

void SDlgWke::OnPageResized() {
  if (lastLoadResult_ != SWkeWebkit::kRelayoutLoaded) return;
  if (fitPending_) FitToPageOnceSized();
  else if (!frame_.IsLoading()) frame_.FollowPageSize();
}

BOOL SDlgWke::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventWkeNotify::EventID) {
    if (static_cast<EventWkeNotify*>(evt)->code == SWkeWebkit::kRepainted) OnPageResized();
    return FALSE;
  }
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == WkeDlgFrame::kClose) EndDialog(kResultClosed);
  else if (name == WkeDlgFrame::kRefresh) Refresh();
  else if (name == WkeDlgFrame::kCustomerService) OpenServicePage();
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

}  // namespace SOUI
