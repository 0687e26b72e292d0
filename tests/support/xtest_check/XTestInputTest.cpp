#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <X11/keysym.h>

#include <vector>

#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"

namespace {

// A top-level widget at a fixed place of the screen (no window manager moves it).
template <class W>
void ShowAt(W& widget, int x, int y, int width, int height) {
  widget.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
  widget.setGeometry(x, y, width, height);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

class PointerLog : public QWidget {
 public:
  std::vector<QPoint> pressed, moved, released;

 protected:
  void mousePressEvent(QMouseEvent* e) override { pressed.push_back(e->globalPosition().toPoint()); }
  void mouseMoveEvent(QMouseEvent* e) override { moved.push_back(e->globalPosition().toPoint()); }
  void mouseReleaseEvent(QMouseEvent* e) override { released.push_back(e->globalPosition().toPoint()); }
};

TEST(XTestInputTest, ClickAndTypeReachAnEditAsAUserGivesThem) {
  XTestInput input;
  ASSERT_TRUE(input.IsReady());
  QLineEdit edit;
  ShowAt(edit, 200, 150, 300, 30);
  input.Click(350, 165);
  edit.activateWindow();
  ASSERT_EVENTUALLY(edit.hasFocus());

  // Shifted, unshifted, Latin-1 and characters no key of the keyboard makes.
  input.Type("Ab 1!é确定");
  ASSERT_EVENTUALLY(edit.text() == QString::fromUtf8("Ab 1!é确定")) << edit.text().toStdString();

  input.Key(XK_a, XTestInput::kControl);  // select all
  input.Type("z");
  ASSERT_EVENTUALLY(edit.text() == "z");
}

TEST(XTestInputTest, DragPressesMovesAndReleasesWhereItIsTold) {
  XTestInput input;
  PointerLog log;
  ShowAt(log, 100, 100, 300, 200);
  input.Drag(120, 120, 320, 220);
  ASSERT_EVENTUALLY(log.released.size() == 1);
  ASSERT_EQ(log.pressed.size(), 1u);
  EXPECT_EQ(log.pressed[0], QPoint(120, 120));
  EXPECT_FALSE(log.moved.empty());
  EXPECT_EQ(log.released[0], QPoint(320, 220));
}

}  // namespace
