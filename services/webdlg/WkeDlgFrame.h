#pragma once
// The parts of the web dialogs' layout "LAYOUTGLOBAL:XML_WKEDLG" and the states they show: the
// loading overlay in a small window, the page with the window fitted to its content, or the
// error page with "刷新" and "联系客服". The caption bar stays hidden in every state. Lengths are
// design pixels at the host's scale; every size is the frame's, the root's padding comes on top.
// The window stays within the work area of its monitor: a larger page scrolls inside it.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/win32/core/types.h"

namespace SOUI {
class SHostWnd;
class SWindow;
class SWkeWebkit;
}  // namespace SOUI

class WkeDlgFrame {
 public:
  // The names of the layout's parts that hosts handle.
  static constexpr wchar_t kClose[] = L"btn_close";
  static constexpr wchar_t kRefresh[] = L"btn_flush";
  static constexpr wchar_t kCustomerService[] = L"btn_fail_cutomer";

  // Finds the parts in the host's tree; false when one is missing.
  bool Attach(SOUI::SHostWnd* host);
  SOUI::SWkeWebkit* WebView() const { return web_; }
  bool IsLoading() const { return loading_; }
  // Whether the engine has told the page's size yet.
  bool PageSizeKnown() const;

  void HideCaption();
  // Rounded corners around the page (radius in design pixels) or square ones (0).
  void SetCornerRadius(int radius);
  // On: the overlay in a window of the loading size, the web view without room. Off: the web
  // view takes the frame.
  void ShowLoading(bool on);
  // On: the error page in a window of the error size, centred over the host's parent.
  void ShowError(bool on);
  // The engine may tell the page's size after its load has ended: the window follows it, centred
  // over the host's parent again.
  void FollowPageSize();
  // Sizes the window (top-left kept) so the frame is `size` pixels, or as much of it as the work
  // area holds.
  void ResizeFrame(SIZE size);
  // Centred over the host's parent, then moved into the work area where it would stick out.
  void CentreOverParent();

 private:
  // The root's padding around the frame.
  SIZE Padding() const;
  SIZE BoundFrame(SIZE size) const;
  RECT WorkArea() const;

  SOUI::SHostWnd* host_ = nullptr;
  SOUI::SWindow* root_ = nullptr;
  SOUI::SWindow* caption_ = nullptr;
  SOUI::SWindow* overlay_ = nullptr;
  SOUI::SWindow* error_ = nullptr;
  SOUI::SWkeWebkit* web_ = nullptr;
  bool loading_ = false;
};
