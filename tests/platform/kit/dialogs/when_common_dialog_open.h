#pragma once
// For screen tests of the common dialogs: runs work on the application's modal dialog of that
// object name once it is shown on the X server (polled every 10 ms), and finds its controls'
// centres in root coordinates for XTest.
//
// Include after the kit's headers: it brings Xlib's key names.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <X11/keysym.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/XTestInput.h"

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

// Clicks the root point once `dialog` has gone (polled every 10 ms), when its owner takes clicks again.
inline void ClickOnceClosed(QDialog* dialog, QPoint at) {
  auto* poll = new QTimer;
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, shown = QPointer<QDialog>(dialog), at] {
    if (shown && shown->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    XTestInput later;
    later.Click(at.x(), at.y());
  });
  poll->start();
}

// The centre of the dialog's child of that object name (the origin when there is none).
inline QPoint CentreOf(QDialog* dialog, const char* objectName) {
  auto* child = dialog->findChild<QWidget*>(QLatin1String(objectName));
  if (!child) return {};
  return child->mapToGlobal(child->rect().center());
}

// Presses Alt with the letter and answers the object name of what holds the focus then: once it is
// `expected` (within 2 s), else whatever holds it by then ("" for nothing).
inline std::string FocusAfterAlt(XTestInput& input, XTestInput::KeySym letter, const char* expected) {
  input.Key(letter, XTestInput::kAlt);
  (void)QTest::qWaitFor([expected] {
    return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String(expected);
  }, 2000);
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "";
}

using BoxTexts = std::vector<std::pair<const char*, const char*>>;

inline void ClickChild(QDialog* dialog, XTestInput& input, const char* objectName) {
  const QPoint at = CentreOf(dialog, objectName);
  input.Click(at.x(), at.y());
}

// Replaces the text of each box in turn, as typed.
inline void TypeIntoBoxes(QDialog* dialog, XTestInput& input, const BoxTexts& boxes) {
  for (const auto& [box, text] : boxes) {
    ClickChild(dialog, input, box);
    input.Key(XK_a, XTestInput::kControl);
    input.Type(text);
  }
}

// Answers the next dialog of that object name: the boxes typed into, then OK.
inline void AnswerCommonDialog(const char* objectName, BoxTexts boxes) {
  WhenCommonDialogOpen(objectName, [boxes = std::move(boxes)](QDialog* dialog) {
    XTestInput input;
    TypeIntoBoxes(dialog, input, boxes);
    ClickChild(dialog, input, "btn_ok");
  });
}

}  // namespace kit_test
