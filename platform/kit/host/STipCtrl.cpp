#include "platform/kit/host/STipCtrl.h"

#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/host/SNativeWnd.h"

namespace SOUI {
namespace {
constexpr int kTipDelayMs = 400;
}

STipCtrl::STipCtrl(HWND host) : host_(host), delay_(std::make_unique<QTimer>()) {
  delay_->setSingleShot(true);
  delay_->setInterval(kTipDelayMs);
  QObject::connect(delay_.get(), &QTimer::timeout, [this] { Show(); });
}

STipCtrl::~STipCtrl() = default;

BOOL STipCtrl::PreTranslateMessage(MSG* msg) {
  RelayEvent(msg);
  return FALSE;
}

void STipCtrl::UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int) {
  id_ = id;
  rect_ = rc;
  text_ = text;
  if (QToolTip::isVisible()) Show();
}

void STipCtrl::ClearTip() {
  id_ = TIPID();
  text_.clear();
  delay_->stop();
  QToolTip::hideText();
}

void STipCtrl::RelayEvent(const MSG* msg) {
  switch (msg->message) {
    case WM_MOUSEMOVE: {
      CPoint pt(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
      last_ = pt;
      if (text_.empty() || !rect_.PtInRect(pt)) {
        delay_->stop();
        QToolTip::hideText();
      } else if (!QToolTip::isVisible()) {
        delay_->start();
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      delay_->stop();
      QToolTip::hideText();
      break;
    default: break;
  }
}

void STipCtrl::Show() {
  SNativeWnd* host = SNativeWnd::FromHwnd(host_);
  if (!host || text_.empty()) return;
  POINT pt = last_;
  host->ClientToScreen(&pt);
  QToolTip::showText(QPoint(pt.x, pt.y), QString::fromStdWString(text_), host->GetNativeWidget());
}

}  // namespace SOUI
