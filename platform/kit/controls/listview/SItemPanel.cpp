#include "platform/kit/controls/listview/SItemPanel.h"

#include <QEvent>
#include <QWidget>

namespace SOUI {

class SItemPanelWatch : public QObject {
 public:
  explicit SItemPanelWatch(SItemPanel* panel) : panel_(panel) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
      panel_->container_->OnItemPressed(panel_);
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

void SItemPanel::OnDrawBackground(IRenderTarget* rt) {
  COLORREF bk = container_->GetItemBkColor(this);
  if (bk != CR_INVALID) rt->FillSolidRect(GetWindowRect(), bk);
  SWindow::OnDrawBackground(rt);
}

}  // namespace SOUI
