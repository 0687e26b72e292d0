#include "platform/kit/controls/listview/SItemPanel.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace SOUI {

class SItemPanelWatch : public QObject {
 public:
  explicit SItemPanelWatch(SItemPanel* panel) : panel_(panel) {}
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
      panel_->container_->OnItemPressed(panel_);
    else if (e->type() == QEvent::FocusIn && obj != panel_->GetWidget())
      panel_->focused_ = static_cast<QWidget*>(obj);
    return false;
  }

 private:
  SItemPanel* panel_;
};

SItemPanel::SItemPanel(IItemContainer* container)
    : container_(container), watch_(std::make_unique<SItemPanelWatch>(this)) {
  GetWidget()->installEventFilter(watch_.get());
}

SItemPanel::~SItemPanel() {
  for (QWidget* w : GetWidget()->findChildren<QWidget*>()) w->removeEventFilter(watch_.get());
  GetWidget()->removeEventFilter(watch_.get());
}

void SItemPanel::WatchChildren() {
  for (QWidget* w : GetWidget()->findChildren<QWidget*>()) w->installEventFilter(watch_.get());
}

namespace {

void SendLeave(SWindow* window) {
  if (window->GetState() & WndState_Hover) window->SSendMessage(WM_MOUSELEAVE);
  for (int i = 0; i < window->GetChildrenCount(); ++i) SendLeave(window->GetChild(i));
}

}  // namespace

void SItemPanel::LeaveHover() { SendLeave(this); }

bool SItemPanel::HasFocusInside() const {
  QWidget* focus = QApplication::focusWidget();
  return focus && GetWidget()->isAncestorOf(focus);
}

void SItemPanel::StoreFocus() { stored_ = focused_; }

void SItemPanel::RestoreFocus() {
  if (stored_ && stored_->isVisibleTo(GetWidget()) && stored_->isEnabled() && IsVisible(TRUE))
    stored_->setFocus(Qt::OtherFocusReason);
}

void SItemPanel::ClearFocus() {
  focused_ = nullptr;
  stored_ = nullptr;
  if (!HasFocusInside()) return;
  // Hiding or refilling a panel that holds the focus would let Qt pass it on to the next window
  // in the tab order, which may sit in another panel.
  for (SWindow* holder = GetParent(); holder; holder = holder->GetParent()) {
    if (holder->IsFocusable() && holder->IsVisible(TRUE)) {
      holder->SetFocus();
      return;
    }
  }
  QApplication::focusWidget()->clearFocus();
}

void SItemPanel::OnDrawBackground(IRenderTarget* rt) {
  COLORREF bk = container_->GetItemBkColor(this);
  if (bk != CR_INVALID) rt->FillSolidRect(GetWindowRect(), bk);
  SWindow::OnDrawBackground(rt);
}

}  // namespace SOUI
