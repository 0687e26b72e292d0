// The watermark dialog's full screen under a window manager without a compositor: a double click
// on the preview covers the monitor, a second brings the dialog back, and the hint laid over the
// preview lets a click through to the watermark under it and lets it be seen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "dialogs/watermark/SFlowMaxsize.h"
#include "dialogs/watermark/wtmrk_kinds.h"
#include "engine/preview/geometry/preview_geometry.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/kit/menu/SMenuPopup.h"
#include "tests/dialogs/watermark/wtmrk_dialog_fixture.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/screen_grab.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"

using namespace SOUI;

namespace {

constexpr wchar_t kWatermarkFont[] = L"face:DejaVu Sans;style:;size:60;flags:0";
constexpr QRgb kTipText = qRgb(0xFF, 0xFF, 0xFF);
constexpr int kColourTolerance = 40;

// Where the X server has the widget: under a window manager Qt learns late where the frame was
// placed. A child is placed by its top-level window's place.
QRect ServerRect(const QWidget* widget) {
  const QWidget* top = widget->window();
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
      c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(top->winId()), root, 0, 0), nullptr);
  const QPoint at = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
  std::free(reply);
  return QRect(at + widget->mapTo(top, QPoint(0, 0)), widget->size());
}

QRect ServerRect(SNativeWnd& wnd) { return ServerRect(wnd.GetNativeWidget()); }

// The point of the screen where the preview shows the scene point.
QPoint ServerPreviewPoint(SDlgOptionWtmrk& dlg, float sceneX, float sceneY) {
  const QWidget* widget = dlg.GetPlayer()->GetNativeWidget();
  const SceneFit fit = FitSceneInWindow(1920, 1080, widget->width(), widget->height());
  return ServerRect(widget).topLeft() +
         QPoint(fit.xOffset + static_cast<int>(sceneX * fit.scale), fit.yOffset + static_cast<int>(sceneY * fit.scale));
}

// The tip's centre on the screen, what the screen shows in the tip's box, and whether the tip's
// text shows there.
QPoint TipCentre(SFlowMaxsize& flow) {
  const CPoint centre = flow.GetTipRect().CenterPoint();
  return ServerRect(flow).topLeft() + QPoint(centre.x, centre.y);
}
QImage TipBoxShown(SFlowMaxsize& flow) {
  const CRect tip = flow.GetTipRect();
  const QPoint at = ServerRect(flow).topLeft() + QPoint(tip.left, tip.top);
  return GrabScreen(RECT{at.x(), at.y(), at.x() + tip.Width(), at.y() + tip.Height()});
}
int PixelsNear(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(colour)) <= kColourTolerance && std::abs(qGreen(p) - qGreen(colour)) <= kColourTolerance &&
          std::abs(qBlue(p) - qBlue(colour)) <= kColourTolerance)
        ++count;
    }
  return count;
}
bool TipShows(SFlowMaxsize& flow) { return PixelsNear(TipBoxShown(flow), kTipText) > 20; }

// Counts the mouse releases and double clicks the program takes.
class ReleaseCount : public QObject {
 public:
  ReleaseCount() { QCoreApplication::instance()->installEventFilter(this); }
  int count = 0;
  int doubleClicks = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count;
    if (event->type() == QEvent::MouseButtonDblClick) ++doubleClicks;
    return false;
  }
};

std::string Described(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// How long a double click waits at most for the program to take its first click.
constexpr int kFirstClickWaitMs = 10000;
// The double-click time of the test that double-clicks: longer than that wait, so that a machine
// slow to take the first click never splits the pair (a two-core machine under load took seconds).
// Only there: the other tests keep the three seconds they always ran with.
constexpr int kDoubleClickMs = kFirstClickWaitMs + 5000;

// A person's double click: the second click comes once the program has taken the first, as a
// hand is never as quick as XTest.
void DoubleClick(const QPoint& at) {
  ReleaseCount releases;
  XTestInput input;
  input.Click(at.x(), at.y());
  EXPECT_TRUE(QTest::qWaitFor([&releases] { return releases.count > 0; }, kFirstClickWaitMs))
      << "the first click never came";
  input.Click(at.x(), at.y());
}

class WatermarkFullScreen : public WtmrkDialogOnEngine {
 protected:
  void SetUp() override {
    WtmrkDialogOnEngine::SetUp();
    interval_ = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(3000);
  }
  void TearDown() override {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval_);
    WtmrkDialogOnEngine::TearDown();
  }
  int interval_ = 0;
};

TEST_F(WatermarkFullScreen, DoubleClicksCoverTheMonitorAndComeBackAndTheTipPassesClicksOn) {
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(kDoubleClickMs);  // put back by TearDown
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  SDlgOptionWtmrk dlg(list_, nullptr);
  ReleaseCount clicks;
  // What a full screen that never came saw: a double click not taken as one, or another size.
  auto state = [&dlg, &clicks] {
    return "releases " + std::to_string(clicks.count) + ", double clicks " + std::to_string(clicks.doubleClicks) +
           ", zoomed " + std::to_string(dlg.IsZoomed()) + ", dialog at " + Described(ServerRect(dlg));
  };
  RunDialog(dlg, [this, &state](SDlgOptionWtmrk& dlg, XTestInput&) {
    // A watermark under the middle of the preview, where the tip lies, and nothing selected, so
    // that the click on the tip has something to change.
    dlg.AddEditedWtmrk(WtmrkText, L"WWWWWWWW", kWatermarkFont, 0);
    SourceTransform placed;
    placed.x = 760;
    placed.y = 490;
    list_->GetPreviewTask()->SetSourceTransform(list_->GetWtmrkName(0), placed);
    list_->GetPreviewTask()->SetSelected(list_->GetWtmrkName(0), false);
    dlg.GetListView()->SetSel(-1, FALSE);
    // The window manager frames and activates the dialog first; the tip shows over the preview.
    WhenTrue(
        [&dlg] {
          return ServerRect(dlg).topLeft() != QPoint(0, 0) && dlg.GetNativeWidget()->isActiveWindow() &&
                 TipShows(*dlg.GetFlow());
        },
        [&dlg, &state] {
          const QRect normal = ServerRect(dlg);
          DoubleClick(ServerPreviewPoint(dlg, 60, 60));
          WhenTrue([&dlg] { return dlg.IsZoomed() && ServerRect(dlg) == QRect(0, 0, 1920, 1080); },
                   [&dlg, normal] {
                     EXPECT_EQ(dlg.GetFlow()->GetTipText(), L"双击画面退出全屏模式");
                     EXPECT_EQ(ServerRect(*dlg.GetPlayer()), QRect(0, 0, 1920, 1080));
                     DoubleClick(ServerPreviewPoint(dlg, 60, 60));
                     WhenTrue(
                         [&dlg, normal] {
                           // The tip lies over the preview again, above the dialog.
                           return !dlg.IsZoomed() && ServerRect(dlg) == normal &&
                                  ServerRect(*dlg.GetFlow()) == ServerRect(*dlg.GetPlayer()) &&
                                  TipShows(*dlg.GetFlow());
                         },
                         [&dlg] {
                           EXPECT_EQ(dlg.GetFlow()->GetTipText(), L"双击画面可进入全屏模式");
                           const QPoint centre = TipCentre(*dlg.GetFlow());
                           XTestInput input;
                           input.Click(centre.x(), centre.y());
                           WhenTrue([&dlg] { return dlg.GetListView()->GetSel() == 0; },
                                    [&dlg] { dlg.CloseByRecall(); }, "the watermark under the tip selected");
                         },
                         "restored with the tip shown");
                   },
                   "full screen", state);
        },
        "framed with the tip shown");
  });
}

TEST_F(WatermarkFullScreen, AWatermarkUnderTheTipIsStillSeen) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  constexpr QRgb kWatermarkRgb = qRgb(0xE0, 0x20, 0x20);
  constexpr COLORREF kWatermarkColorRef = 0x2020E0;
  SDlgOptionWtmrk dlg(list_, nullptr);
  RunDialog(dlg, [&](SDlgOptionWtmrk& dlg, XTestInput&) {
    // A wide red text across the middle of the preview, where the tip lies.
    dlg.AddEditedWtmrk(WtmrkText, L"WWWWWWWWWW", L"face:DejaVu Sans;style:;size:120;flags:0", kWatermarkColorRef);
    SourceTransform placed;
    placed.x = 260;
    placed.y = 460;
    list_->GetPreviewTask()->SetSourceTransform(list_->GetWtmrkName(0), placed);
    list_->GetPreviewTask()->SetSelected(list_->GetWtmrkName(0), false);
    WhenTrue([&dlg] { return ServerRect(dlg).topLeft() != QPoint(0, 0) && TipShows(*dlg.GetFlow()); },
             [&] {
               WhenTrue([&] { return PixelsNear(TipBoxShown(*dlg.GetFlow()), kWatermarkRgb) > 40; },
                        [&dlg] {
                          EXPECT_TRUE(TipShows(*dlg.GetFlow()));
                          dlg.CloseByRecall();
                        },
                        "the watermark seen in the tip's box");
             },
             "framed with the tip shown");
  });
}

// Once the open menu shows, clicks its row `id` as a person does.
void WhenMenuShows(int id) {
  SMenuEx* menu = SMenuEx::GetTrackedMenu();
  SMenuPopup* popup = menu ? menu->GetPopup() : nullptr;
  if (!popup || !popup->IsWindowVisible() || !popup->FindItem(id)) {
    QTimer::singleShot(20, [id] { WhenMenuShows(id); });
    return;
  }
  const CPoint row = popup->FindItem(id)->GetWindowRect().CenterPoint();
  const QPoint at = ServerRect(*popup).topLeft() + QPoint(row.x, row.y);
  XTestInput input;
  input.MovePointer(at.x(), at.y());
  QTest::qWait(50);
  input.Click(at.x(), at.y());
}

// Deletes a watermark as a person does: through its row's button and menu, or by choosing it in
// the preview and its menu there.
void DeleteThroughRow(SDlgOptionWtmrk& dlg) {
  SItemPanel* row = dlg.GetListView()->GetItemPanel(0);
  ASSERT_NE(row, nullptr);
  const CPoint button = row->FindChildByName(L"btn_operate")->GetWindowRect().CenterPoint();
  const QPoint at = ServerRect(dlg).topLeft() + QPoint(button.x, button.y);
  QTimer::singleShot(0, [] { WhenMenuShows(CAdapterListWtmrk::kCommandDelete); });
  XTestInput input;
  input.MovePointer(at.x(), at.y());
  QTest::qWait(50);
  input.Click(at.x(), at.y());
}
constexpr int kPreviewRemove = 3;
void DeleteInPreview(SDlgOptionWtmrk& dlg, const QPoint& at) {
  XTestInput input;
  input.MovePointer(at.x(), at.y());
  QTest::qWait(50);
  input.Click(at.x(), at.y());
  QTest::qWait(300);
  QTimer::singleShot(0, [] { WhenMenuShows(kPreviewRemove); });
  input.Click(at.x(), at.y(), XTestInput::kRight);
  (void)dlg;
}

// The hint lies over the preview whenever the preview shows, through every delete.
TEST_F(WatermarkFullScreen, TheTipStaysOverThePreviewThroughEachDelete) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  SDlgOptionWtmrk dlg(list_, nullptr);
  constexpr int kWatermarks = 4;
  int left = kWatermarks;
  std::function<void()> deleteNext;
  deleteNext = [&] {
    // By turns through the first row and, on the topmost watermark, in the preview.
    if (left % 2 == 0) {
      DeleteThroughRow(dlg);
    } else {
      IRecTask* scene = list_->GetPreviewTask();
      const RECT box = scene->GetSourceRect(scene->GetSources().back()->GetName());
      DeleteInPreview(dlg, ServerPreviewPoint(dlg, static_cast<float>(box.left + box.right) / 2,
                                              static_cast<float>(box.top + box.bottom) / 2));
    }
    --left;
    WhenTrue(
        [&] {
          return list_->GetPreviewTask()->GetSources().size() == static_cast<size_t>(left + 1) &&
                 !SMenuEx::GetTrackedMenu() && TipShows(*dlg.GetFlow());
        },
        [&] {
          if (left > 0) deleteNext();
          else dlg.CloseByRecall();
        },
        "the tip shown after a delete",
        [&] {
          return "sources " + std::to_string(list_->GetPreviewTask()->GetSources().size()) + ", a menu open " +
                 std::to_string(SMenuEx::GetTrackedMenu() != nullptr) + ", tip shown " +
                 std::to_string(TipShows(*dlg.GetFlow()));
        });
  };
  RunDialog(dlg, [&](SDlgOptionWtmrk& dlg, XTestInput&) {
    for (int i = 0; i < kWatermarks; ++i) {
      dlg.AddEditedWtmrk(WtmrkText, L"WW" + std::to_wstring(i), kWatermarkFont, 0);
      SourceTransform placed;
      placed.x = 60;
      placed.y = 40.0f + 200.0f * static_cast<float>(i);
      list_->GetPreviewTask()->SetSourceTransform(list_->GetWtmrkName(i), placed);
      list_->GetPreviewTask()->SetSelected(list_->GetWtmrkName(i), false);
    }
    WhenTrue(
        [&dlg] {
          return ServerRect(dlg).topLeft() != QPoint(0, 0) && dlg.GetNativeWidget()->isActiveWindow() &&
                 TipShows(*dlg.GetFlow());
        },
        deleteNext, "framed with the tip shown");
  });
  EXPECT_EQ(left, 0);
}

}  // namespace
