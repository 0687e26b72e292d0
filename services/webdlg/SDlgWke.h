#pragma once
// A modal dialog showing one page of the program's web services in a web view: a small loading
// window while the page loads, the window fitted to the page once it has loaded, an error page
// with "刷新" and "联系客服" when it fails (also when there is no address: then nothing is
// requested). A failed load sends the usage event "3" while usage reports are on. The kind
// chooses the page: 5 the about page of the service client, 10 feedback (no address), any other
// the address given with SetUrl. The page calls the functions of wke_page_functions.h, bound on
// this dialog's view only.
//
// Results of DoModal: 2 closed (close button, WM_CLOSE, the page's "jsCommonTipDlg"), and for the
// page codes of WM_WKEDLG_PAGE_CODE those of WkeDlgPageCodeResult.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/webview/wke.h"
#include "services/webdlg/WkeDlgFrame.h"
#include "services/webdlg/wke_dlg_kind.h"
#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgWke : public SDlgBase {
 public:
  SDlgWke();

  void SetKind(WkeDlgKind kind) { kind_ = kind; }
  // The page of a kind without its own.
  void SetUrl(const std::wstring& url) { url_ = url; }
  // Null before the dialog is made and without the web engine.
  wkeWebView GetWebView() const;

  // Binds the kind's page functions and loads its page, or shows the error page without one.
  void SetDlgKind(WkeDlgKind kind);
  // "刷新": the window at the kind's size, then its page loaded again.
  void Refresh();
  // The page loaded again behind the loading overlay.
  void Reload();

  int OnDpiChanged(WORD scale, const RECT* suggested) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  // A load's result from the web view (lParam the control) or after a DPI change (lParam 0).
  void OnRelayout(WPARAM loadResult, LPARAM control);
  void FitToPage();
  // Fits once the engine has told the page's size, if a fit waits for it.
  void FitToPageOnceSized();
  // The engine may tell the page's size after its load has ended: the window follows it then.
  void OnPageResized();
  void ShowFailure(bool report);
  void OnPageCode(int code);
  void OpenServicePage();

  WkeDlgFrame frame_;
  WkeDlgKind kind_ = kWkeDlgKindInitial;
  std::wstring url_;
  int lastLoadResult_;
  bool fitPending_ = false;
  // The error page shows for the current address: there is none, or it failed to load.
  bool errorShown_ = false;
  bool initialised_ = false;
};

}  // namespace SOUI
