#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include "foundation/kitutil/drop_target_tree.h"
#include "tests/foundation/kitutil/kitutil_fixture.h"
#include "tests/platform/kit/dragdrop/recording_drop_target.h"

namespace {

using kitutil_test::KitUtilTest;

TEST_F(KitUtilTest, DropTargetCoversTheWholeSubtreeAndNothingElse) {
  Add(L"<window name=\"top\" pos=\"0,0,@200,@100\">"
      L"  <window name=\"first\" pos=\"0,0,@100,@100\"><window name=\"inner\" pos=\"10,10,@20,@20\"/></window>"
      L"  <window name=\"second\" pos=\"100,0,@100,@100\"/>"
      L"</window>"
      L"<window name=\"beside\" pos=\"0,100,@200,@40\"/>");
  kit_test::RecordingDropTarget target;
  RegisterDropTargetTree(host.FindChildByName(L"top"), &target);
  for (const wchar_t* name : {L"top", L"first", L"inner", L"second"})
    EXPECT_EQ(SOUI::GetSwndDropTarget(host.FindChildByName(name)), &target) << name;
  EXPECT_EQ(SOUI::GetSwndDropTarget(host.FindChildByName(L"beside")), nullptr);

  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile("/tmp/a.mp4")});
  QWidget* inner = host.FindChildByName(L"inner")->GetWidget();
  QDragEnterEvent enter(QPoint(1, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(inner, &enter);
  QDropEvent drop(QPointF(1, 2), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(inner, &drop);
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_EQ(target.calls[1].what, "drop");
  EXPECT_EQ(target.calls[1].pt.x, 11);
  EXPECT_EQ(target.calls[1].pt.y, 12);

  RegisterDropTargetTree(nullptr, &target);
}

}  // namespace
