#include "platform/kit/window/deferred_delete.h"

#include <QCoreApplication>
#include <QWidget>

#include <vector>

#include "platform/kit/window/SWindow.h"

namespace SOUI {
namespace {

struct WaitingTree {
  SWindow* window;
  QWidget* widget;
};

std::vector<WaitingTree>& Waiting() {
  static std::vector<WaitingTree> waiting;
  return waiting;
}

bool g_sweepQueued = false;

}  // namespace

void DeleteWaitingWindows() {
  g_sweepQueued = false;
  std::vector<WaitingTree> idle;
  auto& waiting = Waiting();
  for (auto it = waiting.begin(); it != waiting.end();) {
    if (it->window->IsTreeBusy()) {
      ++it;
    } else {
      idle.push_back(*it);
      it = waiting.erase(it);
    }
  }
  for (const WaitingTree& tree : idle) {
    delete tree.window;
    delete tree.widget;
  }
}

void DeleteWaitingWindowsSoon() {
  auto* app = QCoreApplication::instance();
  if (g_sweepQueued || Waiting().empty() || !app) return;
  g_sweepQueued = true;
  QMetaObject::invokeMethod(app, &DeleteWaitingWindows, Qt::QueuedConnection);
}

void DeleteWindowLater(SWindow* window, QWidget* widget) {
  window->MarkTreeAwaitingDelete();
  Waiting().push_back(WaitingTree{window, widget});
  DeleteWaitingWindowsSoon();
}

}  // namespace SOUI
