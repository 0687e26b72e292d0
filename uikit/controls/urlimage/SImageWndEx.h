#pragma once
// "imgex": the kit's image window with, above its skin, a picture fetched in the background
// from a web address or read from a "file:///" address ("url"), optionally cut to a circle
// ("shape" "circle"; "wndShapeChange" clips the whole control to that circle too). Each new
// address starts one load task on the control's own one-worker pool, so loads run in the order
// the addresses were set and the last one decides the picture. "url_changeLoad" skips an
// address equal to the current one; "url_toconn" and "url_torecv" bound connecting and the whole
// transfer, "url_retries" the attempts; "url_tosend" is accepted (libcurl has no send time-out
// of its own: the transfer's bound covers sending). "tile" draws the picture stretched (0), at
// its size (1) or tiled (2), with "filter" none, low, medium or high. "keepSkinRatio" draws the
// skin with its proportions, as large as fits, centred.
//
// A host window that shows the control hands WM_IMAGE_URL_LOADED on through ForwardUrlLoaded.
// Destroying the control stops its loads without waiting for them.
//
// Threading: user-interface thread only; the loads run on the pool's worker.
#include <memory>
#include <string>

#include "foundation/tasks/CMgrTask.h"
#include "platform/kit/controls/basic/SImageWnd.h"
#include "uikit/controls/urlimage/CASyncBitmap.h"
#include "uikit/controls/urlimage/CLoadFile.h"

namespace SOUI {

class SImageWndEx : public SImageWnd {
  SOUI_CLASS_NAME_EX(SImageWndEx, SImageWnd, L"imgex", Window)
 public:
  SImageWndEx();
  ~SImageWndEx() override;

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Starts loading the picture of an address; an empty one drops the picture.
  void SetUrl(const std::wstring& url);
  const std::wstring& GetUrl() const { return url_; }
  const std::shared_ptr<CASyncBitmap>& GetPictureHolder() const { return holder_; }

  // Sends WM_IMAGE_URL_LOADED on to the control its lParam names, when that control still
  // exists; false otherwise (a control destroyed after the message was posted).
  static BOOL ForwardUrlLoaded(LPARAM lParam);

 protected:
  void OnPaint(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  void OnSetScale(int scale) override;

 private:
  void DrawSkinKeepingRatio(IRenderTarget* rt);
  void DrawPicture(IRenderTarget* rt);

  std::shared_ptr<CASyncBitmap> holder_ = std::make_shared<CASyncBitmap>();
  std::unique_ptr<CMgrTask> pool_ = std::make_unique<CMgrTask>(1);
  std::wstring url_;
  bool noShape_ = true;
  bool loadOnlyOnChange_ = false;
  int connectTimeoutMs_ = 30000;
  int receiveTimeoutMs_ = 30000;
  int attempts_ = 3;
  bool keepSkinRatio_ = false;
  bool clipWindowToShape_ = false;
  int tile_ = 0;
  UINT filter_ = 0;
};

class SObjectFactoryMgr;
// Makes "imgex" available to layouts.
void RegisterImageWndEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
