#include "platform/kit/controls/combo/SDropDownWnd.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/kit/host/popup_shadow.h"

namespace SOUI {

SDropDownWnd::SDropDownWnd(ISDropDownOwner* owner) : owner_(owner) { SetPopup(true); }

SDropDownWnd::~SDropDownWnd() = default;

BOOL SDropDownWnd::Create(const CRect& screenRect) {
  SWindow* ownerWnd = owner_->GetDropDownOwner();
  HWND owner = ownerWnd ? ownerWnd->GetHostHwnd() : nullptr;
  if (!SHostWnd::Create(owner, screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height())) return FALSE;
  shadow_ = PopupShadow::Under(GetNativeWidget());
  // A fixed size: the window does not follow its content.
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("dropdown");
  node.append_attribute("width") = (std::to_string(screenRect.Width()) + "px").c_str();
  node.append_attribute("height") = (std::to_string(screenRect.Height()) + "px").c_str();
  fullRect_ = screenRect;
  extent_ = fullRect_.Height();
  if (!InitFromXml(node)) return FALSE;
  // The list is drawn at its owner's scale, which the rectangle was measured at: a list at the
  // window's own 100 would draw small items in a box sized for large ones.
  if (ownerWnd) SetScale(ownerWnd->GetScale());
  return TRUE;
}

void SDropDownWnd::SlideOpen(int time, bool downward) {
  downward_ = downward;
  sliding_ = true;
  ShowSlideExtent(0);
  ShowWindow(SW_SHOW);
  slide_ = std::make_unique<QVariantAnimation>();
  slide_->setDuration(std::max(1, time));
  slide_->setStartValue(0.0);
  slide_->setEndValue(1.0);
  QObject::connect(slide_.get(), &QVariantAnimation::valueChanged, [this](const QVariant& v) {
    ShowSlideExtent(static_cast<int>(std::lround(v.toDouble() * fullRect_.Height())));
  });
  QObject::connect(slide_.get(), &QVariantAnimation::finished, [this] {
    sliding_ = false;
    extent_ = fullRect_.Height();
    MoveWindow(fullRect_);
    PlaceContent();
  });
  slide_->start();
}

void SDropDownWnd::ShowSlideExtent(int extent) {
  // A window of no height is no window at all to the system.
  extent_ = std::clamp(extent, 1, std::max(1, static_cast<int>(fullRect_.Height())));
  CRect rc = fullRect_;
  if (downward_) rc.bottom = rc.top + extent_;
  else rc.top = rc.bottom - extent_;
  MoveWindow(rc);
  PlaceContent();
}

void SDropDownWnd::PlaceContent() {
  // Downwards the content's bottom edge leads; upwards its top edge does.
  int top = downward_ ? extent_ - fullRect_.Height() : 0;
  GetRoot()->Move(CRect(0, top, fullRect_.Width(), top + fullRect_.Height()));
}

void SDropDownWnd::EndDropDown(UINT code) {
  if (closing_) return;
  closing_ = true;
  if (slide_) slide_->stop();
  sliding_ = false;
  owner_->OnDropDownClosing(this, code);
}

BOOL SDropDownWnd::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                        DWORD msgMapId) {
  // A popup closed by a press outside it arrives as a close or a hide.
  if (msg == WM_CLOSE || (msg == WM_SHOWWINDOW && !wParam)) {
    EndDropDown(IDCANCEL);
    result = 0;
    if (msg == WM_CLOSE) return TRUE;
  }
  // The window's size is not the content's while sliding, nor when the server reports a step of
  // the slide after its end: laid out at such a size the list would cut its last rows until the
  // final size came.
  if (msg == WM_SIZE && !fullRect_.IsRectEmpty()) {
    PlaceContent();
    result = 0;
    return TRUE;
  }
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDropDownWnd::_HandleEvent(EventArgs* evt) { return owner_->OnDropDownEvent(evt); }

BOOL SDropDownWnd::OnDialogKey(UINT vk) {
  if (vk == VK_RETURN) EndDropDown(IDOK);
  else if (vk == VK_ESCAPE) EndDropDown(IDCANCEL);
  else return FALSE;
  return TRUE;
}

}  // namespace SOUI
