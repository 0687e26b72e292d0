#pragma once
// For screen tests of the common dialogs: runs work on the application's modal dialog of that
// object name once it is shown on the X server (polled every 10 ms), and finds its controls'
// centres in root coordinates for XTest.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace kit_test {

inline void WhenCommonDialogOpen(const char* objectName, std::function<void(QDialog*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, objectName, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible() || dialog->objectName() != QLatin1String(objectName)) return;
    poll->stop();
    poll->deleteLater();
    if (!QTest::qWaitForWindowExposed(dialog->windowHandle())) return;
    dialog->activateWindow();
    // Without a window manager the dialog may stay inactive; keys then go nowhere, and the test says so.
    (void)QTest::qWaitForWindowActive(dialog->windowHandle());
    act(dialog);
  });
  poll->start();
}

// The centre of the dialog's child of that object name (the origin when there is none).
inline QPoint CentreOf(QDialog* dialog, const char* objectName) {
  auto* child = dialog->findChild<QWidget*>(QLatin1String(objectName));
  if (!child) return {};
  return child->mapToGlobal(child->rect().center());
}

}  // namespace kit_test
