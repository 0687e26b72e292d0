#pragma once
// "wkeWebkit": a web page in a control. The page is the engine's widget inside the control's
// own, painted by Qt, which also gives it input, input methods and cursors. Every page load but a
// local file's is guarded by a time limit (31 s): a load that does not end in time is stopped
// and reported, and its late result is swallowed. The page's notifications become the event
// EventWkeNotify on the control and, for a load's end, WM_WEBDLG_RELAYOUT to the host window.
// A left press in the strip at the control's top ("caption_height", 40 by default) reaches the
// page and then moves the host window. The page's zoom is the control's scale.
//
// Without the engine, or when no view could be made, a load reports a failure (code 2) so that
// hosts show their error state.
//
// Attributes: "url", "url_changeLoad" (1: setting the address it has already loads nothing),
// "corner" (radius of the rounded corners), "caption_height", "own_window" (1: the page lives in
// a window of its own over the control, for controls in windows that hold native windows; see
// floating_page_window.h. Nothing shows through that window: where the page paints nothing, the
// control's background shows, or white).
//
// Threading: user-interface thread only.
#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "platform/kit/core/EventArgs.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/window/SWindow.h"
#include "platform/webview/wke.h"

class QTimer;

// Posted to the host window when a load ended: wParam 0 loaded, -9999 failed, -9998 timed out;
// lParam the control.
constexpr UINT WM_WEBDLG_RELAYOUT = WM_USER + 134;

namespace SOUI {

SEVT_CLASS(EventWkeNotify, 32071414, L"on_wkenotify")
 public:
  // 0 new window asked for, 1 loaded, 2 load failed, 3 request begins, 5 page repainted,
  // 6 address changed, 7 load timed out.
  int code = 0;
  int contentWidth = 0;   // codes 5 and 6, control pixels
  int contentHeight = 0;
  std::wstring text;      // code 6: the new address
SEVT_CLASS_END

class SWkeWebkit;
class FloatingPageWindow;

}  // namespace SOUI

// The control of every view that exists.
extern std::map<wkeWebView, SOUI::SWkeWebkit*> WkeViewMap;

namespace SOUI {

class SWkeWebkit : public SWindow {
  SOUI_CLASS_NAME_EX(SWkeWebkit, SWindow, L"wkeWebkit", Window)
 public:
  enum NotifyCode {
    kNewWindow = 0, kLoaded = 1, kLoadFailed = 2, kRequestBegins = 3, kRepainted = 5, kUrlChanged = 6,
    kTimedOut = 7
  };
  static constexpr int kRelayoutLoaded = 0;
  static constexpr int kRelayoutFailed = -9999;
  static constexpr int kRelayoutTimedOut = -9998;

  SWkeWebkit();
  ~SWkeWebkit() override;

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;
  // The page's content size in control pixels; the window's own measure under a width stays.
  using SWindow::GetContentSize;
  CSize GetContentSize() const;
  wkeWebView GetWebView() const { return view_; }
  const std::wstring& GetUrl() const { return url_; }
  // Loads the address set last.
  void Load();
  // The time limit ran out: stops the armed load and reports it.
  void UrlOverTimeCounterRun();

  // The control of a view; null for a view no control owns.
  static SWkeWebkit* FromWebView(wkeWebView view);
  // How long a load may take; shorter in tests.
  static void SetLoadTimeLimit(int milliseconds);

 protected:
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  int OnCreate(void*) override;
  void OnDestroy() override;
  void OnSize(UINT type, CSize size) override;
  void OnSetScale(int scale) override;
  void OnPaint(IRenderTarget* rt) override;
  UINT OnGetDlgCode() override { return 0xFFFF; }

 private:
  class CaptionStrip;
  static void OnLoadingFinish(wkeWebView view, void* param, wkeString url);
  static void OnLoadUrlFail(wkeWebView view, void* param, wkeString url);
  static wkeWebView OnCreateView(wkeWebView view, void* param, wkeNavigationType type, wkeString url);
  static bool OnLoadUrlBegin(wkeWebView view, void* param, wkeString url);
  static void OnPaintUpdated(wkeWebView view, void* param);
  static void OnURLChanged(wkeWebView view, void* param, wkeString url);

  void LoadEnded(bool failed);
  void Notify(int code, const std::wstring& text = L"");
  void PostRelayout(int outcome);
  // Without a view a load cannot start: its failure is told once the event loop runs, so that
  // handlers subscribed after the layout was made hear it.
  void ReportNoView();
  // Puts the view into the control's widget or into the window of its own.
  void HostView();
  void PlaceView();

  wkeWebView view_ = nullptr;
  std::wstring url_;
  bool reloadOnChange_ = false;
  int corner_ = 0;
  bool ownWindow_ = false;
  SLayoutSize captionHeight_;
  bool timeoutEnabled_ = true;
  bool loading_ = false;
  bool timedOut_ = false;
  std::unique_ptr<QTimer> timeLimit_;
  std::unique_ptr<CaptionStrip> captionStrip_;
  std::unique_ptr<FloatingPageWindow> floating_;
};

}  // namespace SOUI
