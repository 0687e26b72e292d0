#include "services/recommend/SDlgWebBase.h"

#include "platform/kit/core/EventArgs.h"
#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/windows.h"
#include "resources/uires.h"
#include "services/webdlg/wke_dlg_kind.h"
#include "services/webdlg/wke_dlg_sizes.h"
#include "services/webdlg/wke_page_functions.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace SOUI {
namespace {

constexpr INT_PTR kResultClosed = IDCANCEL;
constexpr DWORD kFadeInMs = 80;

}  // namespace

SDlgWebBase::SDlgWebBase() : SDlgBase(UIRES.LAYOUTGLOBAL.XML_WKEDLG), lastLoadResult_(SWkeWebkit::kRelayoutFailed) {}

wkeWebView SDlgWebBase::GetWebView() const { return frame_.WebView() ? frame_.WebView()->GetWebView() : nullptr; }

void SDlgWebBase::Close() { EndDialog(kResultClosed); }

void SDlgWebBase::OnInitDialog() {
  frame_.HideCaption();
  frame_.ShowError(false);
  Load();
  initialised_ = true;
}

void SDlgWebBase::Load() {
  ShowLoading(true);
  frame_.CentreOverParent();
  BindWkeDlgPageFunctions(GetWebView(), kWkeDlgKindInitial, m_hWnd);
  lastLoadResult_ = SWkeWebkit::kRelayoutFailed;
  if (!url_.empty()) {
    frame_.WebView()->SetAttribute(L"url", url_);
    return;
  }
  ShowLoading(false);
  ShowError(true);
}

void SDlgWebBase::ShowLoading(bool on) {
  frame_.HideCaption();
  frame_.ShowLoading(on);
  if (on) SetCornerRadius(kWkeDlgCornerRadius);
}

void SDlgWebBase::ShowError(bool on) {
  frame_.HideCaption();
  frame_.ShowError(on);
}

void SDlgWebBase::SetCornerRadius(int radius) { frame_.SetCornerRadius(radius); }

void SDlgWebBase::OnRelayout(int loadResult) {
  // Without an address the view has loaded only its blank page, which is not to replace the error
  // page.
  if (loadResult == SWkeWebkit::kRelayoutLoaded && url_.empty()) return;
  if (loadResult == SWkeWebkit::kRelayoutLoaded) {
    lastLoadResult_ = SWkeWebkit::kRelayoutLoaded;
    frame_.HideCaption();
    ShowError(false);
    // The engine tells the page's size with the page's first picture, which may come after the
    // load has ended: fitted then, the window would shrink to nothing and the engine, given no
    // room, would never tell it. The loading window stays until the size is known.
    if (frame_.IsLoading() && !frame_.PageSizeKnown()) return;
    ShowPage();
  } else if (loadResult == SWkeWebkit::kRelayoutFailed || loadResult == SWkeWebkit::kRelayoutTimedOut) {
    // A page that timed out would otherwise leave the loading window up for ever, and the error
    // page is not to be covered by it.
    lastLoadResult_ = SWkeWebkit::kRelayoutFailed;
    frame_.ShowLoading(false);
    ShowError(true);
    AnimateHostWindow(kFadeInMs, AW_BLEND);
    OnLoadResult(SWkeWebkit::kRelayoutFailed);
  }
}

void SDlgWebBase::ShowPage() {
  const bool wasLoading = frame_.IsLoading();
  ShowLoading(false);
  OnLoadResult(SWkeWebkit::kRelayoutLoaded);
  const CSize content = frame_.WebView()->GetContentSize();
  frame_.ResizeFrame(SIZE{content.cx, content.cy});
  frame_.CentreOverParent();
  if (wasLoading) AnimateHostWindow(kFadeInMs, AW_BLEND);
  frame_.CentreOverParent();
  frame_.WebView()->SetFocus();
}

int SDlgWebBase::OnDpiChanged(WORD scale, const RECT* suggested) {
  const int handled = SDlgBase::OnDpiChanged(scale, suggested);
  if (!initialised_) return handled;
  // A page still loading keeps loading, in the loading window of the new scale.
  if (frame_.IsLoading()) ShowLoading(true);
  else SendMessageW(m_hWnd, WM_WEBDLG_RELAYOUT, static_cast<WPARAM>(static_cast<LONG_PTR>(lastLoadResult_)), 0);
  return handled;
}

BOOL SDlgWebBase::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      if (!frame_.Attach(this)) return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      OnInitDialog();
      result = TRUE;
      return TRUE;
    case WM_WEBDLG_RELAYOUT:
      if (::IsWindow(m_hWnd)) OnRelayout(static_cast<int>(static_cast<LONG_PTR>(wParam)));
      return TRUE;
    case WM_CLOSE:
      Close();
      return TRUE;
    default:
      return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  }
}

BOOL SDlgWebBase::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventWkeNotify::EventID) {
    const bool repainted = static_cast<EventWkeNotify*>(evt)->code == SWkeWebkit::kRepainted;
    if (repainted && lastLoadResult_ == SWkeWebkit::kRelayoutLoaded) {
      if (!frame_.IsLoading()) frame_.FollowPageSize();
      else if (frame_.PageSizeKnown()) ShowPage();
    }
    return FALSE;
  }
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBase::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  if (name == WkeDlgFrame::kClose) Close();
  else if (name == WkeDlgFrame::kRefresh) Load();
  else return SDlgBase::_HandleEvent(evt);
  return TRUE;
}

}  // namespace SOUI
