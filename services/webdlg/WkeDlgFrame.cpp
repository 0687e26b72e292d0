#include "services/webdlg/WkeDlgFrame.h"

#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/monitors/monitors.h"
#include "services/webdlg/wke_dlg_sizes.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace {

constexpr wchar_t kRoot[] = L"wnd_root";
constexpr wchar_t kCaption[] = L"caption_wke";
constexpr wchar_t kLoading[] = L"wnd_loading";
constexpr wchar_t kError[] = L"wnd_error";
constexpr wchar_t kWeb[] = L"wke_test";
constexpr wchar_t kRoundFrame[] = L"gts_wke_bkgnd_round";
constexpr wchar_t kSquareFrame[] = L"gts_wke_bkgnd_normal";
constexpr wchar_t kPage[] = L"gts_wke_bkgnd_page";
constexpr wchar_t kRoundShadow[] = L"gs_bg_round_shadow";
constexpr wchar_t kSquareShadow[] = L"gs_bg_border_shadow";
// The engine lays out no page in an empty view, and the page's size is read from the view while
// the overlay still shows: the least room it lays the page out in.
constexpr wchar_t kNoRoom[] = L"1,1";
constexpr wchar_t kFullRoom[] = L"-2,-2";

}  // namespace

bool WkeDlgFrame::Attach(SOUI::SHostWnd* host) {
  host_ = host;
  root_ = host->FindChildByName(kRoot);
  caption_ = host->FindChildByName(kCaption);
  overlay_ = host->FindChildByName(kLoading);
  error_ = host->FindChildByName(kError);
  web_ = host->FindChildByName2<SOUI::SWkeWebkit>(kWeb);
  return root_ && caption_ && overlay_ && error_ && web_;
}

void WkeDlgFrame::HideCaption() { caption_->SetVisible(FALSE, TRUE); }

void WkeDlgFrame::SetCornerRadius(int radius) {
  web_->SetAttribute(L"corner", std::to_wstring(radius));
  web_->SetAttribute(L"class", kPage);
  root_->SetAttribute(L"class", radius != 0 ? kRoundFrame : kSquareFrame);
  host_->GetRoot()->SetAttribute(L"skin", radius != 0 ? kRoundShadow : kSquareShadow);
}

void WkeDlgFrame::ShowLoading(bool on) {
  loading_ = on;
  overlay_->SetVisible(on ? TRUE : FALSE, TRUE);
  if (on) {
    ResizeFrame(ScaleWkeDlgSize(kWkeDlgLoadingSize, host_->GetScale()));
    web_->SetAttribute(L"size", kNoRoom);
  } else {
    web_->SetAttribute(L"size", kFullRoom);
  }
}

void WkeDlgFrame::ShowError(bool on) {
  error_->SetVisible(on ? TRUE : FALSE, TRUE);
  web_->SetVisible(on ? FALSE : TRUE, TRUE);
  if (!on) return;
  ResizeFrame(ScaleWkeDlgSize(kWkeDlgErrorSize, host_->GetScale()));
  CentreOverParent();
  SetCornerRadius(kWkeDlgCornerRadius);
}

void WkeDlgFrame::ResizeFrame(SIZE size) {
  const SIZE padding = Padding();
  const SIZE frame = BoundFrame(size);
  const SOUI::CRect window = host_->GetWindowRect();
  host_->SetWindowPos(nullptr, window.left, window.top, frame.cx + padding.cx, frame.cy + padding.cy,
                      SWP_NOZORDER | SWP_NOACTIVATE);
  host_->UpdateLayout();
}

SIZE WkeDlgFrame::Padding() const {
  SOUI::SWindow* root = host_->GetRoot();
  const SOUI::CRect outer = root->GetWindowRect();
  const SOUI::CRect inner = root->GetClientRect();
  return SIZE{outer.Width() - inner.Width(), outer.Height() - inner.Height()};
}

SIZE WkeDlgFrame::BoundFrame(SIZE size) const { return BoundWkeDlgFrame(size, Padding(), WorkArea()); }

RECT WkeDlgFrame::WorkArea() const {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(host_->m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

bool WkeDlgFrame::PageSizeKnown() const {
  const SOUI::CSize content = web_->GetContentSize();
  return content.cx > 0 && content.cy > 0;
}

void WkeDlgFrame::FollowPageSize() {
  const SOUI::CSize content = web_->GetContentSize();
  const SIZE bounded = BoundFrame(SIZE{content.cx, content.cy});
  const SOUI::CRect shown = web_->GetWindowRect();
  if (bounded.cx == shown.Width() && bounded.cy == shown.Height()) return;
  ResizeFrame(bounded);
  CentreOverParent();
}

void WkeDlgFrame::CentreOverParent() {
  host_->CenterWindow(host_->GetOwner());
  const RECT inside = KeepWkeDlgInside(host_->GetWindowRect(), WorkArea());
  host_->SetWindowPos(nullptr, inside.left, inside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
