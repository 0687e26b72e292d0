#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "platform/kit/dragdrop/drop_registration.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/dragdrop/recording_drop_target.h"

namespace {

using kit_test::RecordingDropTarget;

class DropRegistrationTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Add(L"<window name=\"zone\" pos=\"20,30,@100,@50\"/>");
    zone = host.FindChildByName(L"zone");
    mime.setUrls({QUrl::fromLocalFile("/tmp/clip one.mp4"), QUrl("https://example.invalid/x")});
    mime.setText("dragged");
  }
  // Sends a drag event of the type to the zone's widget at a point of the widget; whether it
  // was accepted.
  bool Send(QEvent::Type type) {
    const QPoint at(5, 6);
    if (type == QEvent::DragEnter) {
      QDragEnterEvent e(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ControlModifier);
      QCoreApplication::sendEvent(zone->GetWidget(), &e);
      return e.isAccepted();
    }
    if (type == QEvent::DragMove) {
      QDragMoveEvent e(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(zone->GetWidget(), &e);
      return e.isAccepted();
    }
    QDropEvent e(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::NoButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(zone->GetWidget(), &e);
    return e.isAccepted();
  }

  SOUI::SWindow* zone = nullptr;
  QMimeData mime;
  RecordingDropTarget target;
};

TEST_F(DropRegistrationTest, DragsOverTheWindowReachItsTarget) {
  ASSERT_TRUE(SOUI::RegisterSwndDropTarget(zone, &target));
  EXPECT_TRUE(zone->GetWidget()->acceptDrops());
  EXPECT_EQ(SOUI::GetSwndDropTarget(zone), &target);

  EXPECT_TRUE(Send(QEvent::DragEnter));
  target.answer = SOUI::DROPEFFECT_NONE;
  EXPECT_FALSE(Send(QEvent::DragMove));  // the target refuses here
  QDragLeaveEvent leave;
  QCoreApplication::sendEvent(zone->GetWidget(), &leave);
  target.answer = SOUI::DROPEFFECT_MOVE;
  EXPECT_TRUE(Send(QEvent::DragEnter));
  EXPECT_TRUE(Send(QEvent::Drop));

  ASSERT_EQ(target.calls.size(), 5u);
  const auto& enter = target.calls[0];
  EXPECT_EQ(enter.what, "enter");
  EXPECT_EQ(enter.data.files, std::vector<std::wstring>{L"/tmp/clip one.mp4"});  // local files only
  EXPECT_EQ(enter.data.text, L"dragged");
  EXPECT_EQ(enter.keys, DWORD(SOUI::MK_LBUTTON | SOUI::MK_CONTROL));
  EXPECT_EQ(enter.pt.x, 25);  // host client coordinates
  EXPECT_EQ(enter.pt.y, 36);
  EXPECT_NE(enter.proposed, SOUI::DROPEFFECT_NONE);
  EXPECT_EQ(target.calls[1].what, "over");
  EXPECT_EQ(target.calls[2].what, "leave");
  EXPECT_EQ(target.calls[4].what, "drop");
  EXPECT_EQ(target.calls[4].keys, DWORD(SOUI::MK_SHIFT));
  EXPECT_EQ(target.calls[4].data.files.size(), 1u);
}

TEST_F(DropRegistrationTest, ReplacingAndRevokingTheTarget) {
  RecordingDropTarget other;
  ASSERT_TRUE(SOUI::RegisterSwndDropTarget(zone, &target));
  ASSERT_TRUE(SOUI::RegisterSwndDropTarget(zone, &other));
  Send(QEvent::DragEnter);
  EXPECT_TRUE(target.calls.empty());
  EXPECT_EQ(other.calls.size(), 1u);

  SOUI::RevokeSwndDropTarget(zone);
  EXPECT_FALSE(zone->GetWidget()->acceptDrops());
  EXPECT_EQ(SOUI::GetSwndDropTarget(zone), nullptr);
  Send(QEvent::DragEnter);
  EXPECT_EQ(other.calls.size(), 1u);

  SOUI::SWindow loose;  // in no host
  EXPECT_FALSE(SOUI::RegisterSwndDropTarget(&loose, &target));
  EXPECT_FALSE(SOUI::RegisterSwndDropTarget(zone, nullptr));
}

}  // namespace
