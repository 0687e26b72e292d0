#pragma once
// For tests: runs work on the application's file dialog once it is open and shown (polled every
// 10 ms, so a slow start does no harm).
#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace kit_test {

inline void WhenFileDialogOpen(std::function<void(QFileDialog*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(dialog);
  });
  poll->start();
}

}  // namespace kit_test
