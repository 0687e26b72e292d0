#include "platform/kit/dragdrop/drop_registration.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/kit/window/qt_key_map.h"

namespace SOUI {
namespace {

DWORD EffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
  }
}

Qt::DropAction ActionOf(DWORD effect) {
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

SDragData DataOf(const QMimeData* mime) {
  SDragData data;
  if (!mime) return data;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) data.files.push_back(url.toLocalFile().toStdWString());
  if (mime->hasText()) data.text = mime->text().toStdWString();
  return data;
}

// Turns the Qt drag events of one window's widget into calls of its target.
class DropForwarder : public QObject {
 public:
  DropForwarder(SWindow* swnd, IDropTarget* target) : QObject(swnd->GetWidget()), swnd_(swnd), target_(target) {}
  IDropTarget* Target() const { return target_; }

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(e);
        const DWORD keys = static_cast<DWORD>(MouseKeyFlags(drop->modifiers(), drop->buttons()));
        const POINT pt = HostPoint(drop->position());
        DWORD effect = EffectOf(drop->proposedAction());
        if (e->type() == QEvent::DragEnter) target_->DragEnter(DataOf(drop->mimeData()), keys, pt, &effect);
        else if (e->type() == QEvent::DragMove) target_->DragOver(keys, pt, &effect);
        else target_->Drop(DataOf(drop->mimeData()), keys, pt, &effect);
        Answer(drop, effect);
        return true;
      }
      case QEvent::DragLeave:
        target_->DragLeave();
        return true;
      default:
        return false;
    }
  }

 private:
  POINT HostPoint(const QPointF& local) const {
    const CRect rc = swnd_->GetWindowRect();
    return POINT{rc.left + static_cast<LONG>(local.x()), rc.top + static_cast<LONG>(local.y())};
  }
  static void Answer(QDropEvent* drop, DWORD effect) {
    const Qt::DropAction action = ActionOf(effect);
    if (action == Qt::IgnoreAction) {
      drop->ignore();
      return;
    }
    drop->setDropAction(action);
    drop->accept();
  }

  SWindow* swnd_;
  IDropTarget* target_;
};

DropForwarder* ForwarderOf(const SWindow* swnd) {
  if (!swnd || !swnd->GetWidget()) return nullptr;
  // By its C++ type: the widget's other children are widgets of child windows and the like.
  for (QObject* child : swnd->GetWidget()->children())
    if (auto* forwarder = dynamic_cast<DropForwarder*>(child)) return forwarder;
  return nullptr;
}

}  // namespace

bool RegisterSwndDropTarget(SWindow* swnd, IDropTarget* target) {
  if (!swnd || !target || !swnd->GetContainer()) return false;
  RevokeSwndDropTarget(swnd);
  QWidget* widget = swnd->GetWidget();
  widget->installEventFilter(new DropForwarder(swnd, target));
  widget->setAcceptDrops(true);
  return true;
}

void RevokeSwndDropTarget(SWindow* swnd) {
  DropForwarder* forwarder = ForwarderOf(swnd);
  if (!forwarder) return;
  swnd->GetWidget()->setAcceptDrops(false);
  delete forwarder;  // also ends its event filtering
}

IDropTarget* GetSwndDropTarget(const SWindow* swnd) {
  DropForwarder* forwarder = ForwarderOf(swnd);
  return forwarder ? forwarder->Target() : nullptr;
}

}  // namespace SOUI
