#pragma once
// The bridge between the ad area's web view and the advertisement module. Its view's trusted pages
// call "adClick"(address, title, detail): the owner hears of it first (IBLLAdvertiseUI), then the
// module is asked to open the address. The module's statuses come back as the page call
// "adStatus(<text>)": each status is posted with its own copy of the text to the user-interface
// thread and there sent, in order, as a CopyDataCmd of code 20002 to the owner window, which runs
// it in its web view (RunCopyDataScript). A status before the owner window is set is dropped.
//
// Without the module (or one of its exports) the bridge is inert: it binds nothing, opens nothing
// and reports nothing, and its owner hides the ad area.
//
// Threading: user-interface thread, but OnAdStatus, which the module calls on its own thread.
// Posting statuses needs the hand-off to the user-interface thread to have its target window.
#include <atomic>
#include <string>

#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/vendor/adv/adv_module.h"
#include "platform/webview/wke.h"
#include "platform/win32/core/types.h"
#include "services/advertise/CBLLAdvertiseMgrLoader.h"
#include "services/advertise/IBLLAdvertiseUI.h"

namespace SOUI {
class SWkeWebkit;
}

class CBLLAdvertiseUI : public IBLLAdvertiseMgrInterface {
 public:
  // Loads the module (tests name another module of the program folder) and registers the bridge
  // as the shared manager's callback.
  explicit CBLLAdvertiseUI(SOUI::SWkeWebkit* webView = nullptr, std::wstring moduleName = kAdvModuleName);
  // Unregisters from the manager before anything else goes, so the module never calls a bridge
  // that is gone; statuses still on their way are dropped.
  virtual ~CBLLAdvertiseUI();
  CBLLAdvertiseUI(const CBLLAdvertiseUI&) = delete;
  CBLLAdvertiseUI& operator=(const CBLLAdvertiseUI&) = delete;

  void OnAdStatus(const wchar_t* status) override;
  // Binds "adClick" on the web view's pages from its next document on; false for an inert bridge
  // or without a web view.
  virtual bool BindJs();

  // Whether the module is there to serve the ad area.
  bool IsActive() const { return mgr_ != nullptr; }
  void SetWebView(SOUI::SWkeWebkit* webView) { webView_ = webView; }
  SOUI::SWkeWebkit* GetWebView() const { return webView_; }
  void SetOwnerWnd(HWND owner) { owner_ = owner; }
  void SetAdvertiseUI(IBLLAdvertiseUI* advertiseUI) { advertiseUI_ = advertiseUI; }
  // The user's identifier for the module, which the owner gives while it hears of a click.
  void SetUserId(const std::wstring& userId);

 private:
  static jsValue OnAdClick(jsExecState es, void* param);
  void SendStatusScript(const std::wstring& script);

  SOUI::SWkeWebkit* webView_;
  std::atomic<HWND> owner_{nullptr};
  IBLLAdvertiseUI* advertiseUI_ = nullptr;
  CBLLAdvertiseMgrLoader loader_;
  IBLLAdvertiseMgr* mgr_ = nullptr;
  bool delivering_ = true;
  // Last, so that it goes first: posts it still holds run while the fields above exist.
  CMgrMainThreadTask statusPosts_;
};
