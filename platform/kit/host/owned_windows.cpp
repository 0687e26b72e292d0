#include "platform/kit/host/owned_windows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace SOUI {
namespace {

constexpr char kModalProperty[] = "kitModalLoop";

std::vector<QWidget*> ShownWindowsOwnedBy(QWidget* owner) {
  std::vector<QWidget*> owned;
  QWindow* self = owner->windowHandle();
  if (!self) return owned;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != owner && top->isVisible() && top->windowHandle() && top->windowHandle()->transientParent() == self)
      owned.push_back(top);
  // The modal dialogs first: the window the owner waits for.
  std::stable_partition(owned.begin(), owned.end(), [](QWidget* w) { return w->property(kModalProperty).toBool(); });
  return owned;
}

}  // namespace

void MarkModal(QWidget* dialog, bool modal) {
  if (dialog) dialog->setProperty(kModalProperty, modal);
}

void RaiseWindowsOwnedBy(QWidget* owner) {
  for (QWidget* top : ShownWindowsOwnedBy(owner)) {
    top->raise();
    RaiseWindowsOwnedBy(top);
  }
}

bool BringModalOfOwnerForward(QWidget* owner) {
  if (owner->isEnabled()) return false;
  for (QWidget* top : ShownWindowsOwnedBy(owner)) {
    if (BringModalOfOwnerForward(top)) return true;
    if (!top->isEnabled()) continue;
    top->raise();
    RaiseWindowsOwnedBy(top);
    top->activateWindow();
    return true;
  }
  return false;
}

bool StaysOnTopAndTakesClicks(const QWidget& window) {
  const Qt::WindowFlags flags = window.windowFlags();
  return flags.testFlag(Qt::WindowStaysOnTopHint) && !flags.testFlag(Qt::WindowTransparentForInput);
}

bool OwnTopmostWindowShown(const QWidget* except) {
  const QList<QWidget*> tops = QApplication::topLevelWidgets();
  return std::any_of(tops.begin(), tops.end(), [except](const QWidget* top) {
    return top != except && top->isVisible() && StaysOnTopAndTakesClicks(*top);
  });
}

}  // namespace SOUI
