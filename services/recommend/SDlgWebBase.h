#pragma once
// The base of the program's page dialogs on "LAYOUTGLOBAL:XML_WKEDLG": a modal dialog loading one
// page address in its web view behind a small loading window, fitted to the page once it has
// loaded and the engine has told its size, or showing the error page with "刷新" when the load
// fails, times out or there is no address (then nothing is requested). Its page may call
// "jsCopyTextData" and "jsCommonTipDlg", bound on this dialog's view only. The corners stay
// rounded in every state.
//
// Results of DoModal: 2 closed (close button, WM_CLOSE, Close, the page's "jsCommonTipDlg").
//
// Threading: user-interface thread only.
#include <string>

#include "platform/webview/wke.h"
#include "services/webdlg/WkeDlgFrame.h"
#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgWebBase : public SDlgBase {
 public:
  SDlgWebBase();

  // Binds the page functions and loads the page address, or shows the error page without one.
  void Load();
  void Close();
  // Null before the dialog is made and without the web engine.
  wkeWebView GetWebView() const;
  void ShowLoading(bool on);
  void ShowError(bool on);
  void SetCornerRadius(int radius);

  int OnDpiChanged(WORD scale, const RECT* suggested) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 protected:
  void SetPageUrl(std::wstring url) { url_ = std::move(url); }
  // A load's result: 0 loaded, -9999 failed (a timed-out load counts as failed).
  virtual void OnLoadResult(int result) = 0;

 private:
  void OnInitDialog();
  // WM_WEBDLG_RELAYOUT: a load's result from the web view, or again after a DPI change.
  void OnRelayout(int loadResult);
  // The loaded page in place of the loading window, the window fitted to it.
  void ShowPage();

  WkeDlgFrame frame_;
  std::wstring url_;
  int lastLoadResult_;
  bool initialised_ = false;
};

}  // namespace SOUI
