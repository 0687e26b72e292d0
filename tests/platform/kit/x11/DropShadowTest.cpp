#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <vector>

#include "platform/kit/controls/combo/SComboBox.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/popup_shadow.h"
#include "platform/kit/host/see_through.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/platform/kit/x11/server_view.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

constexpr int kListHeight = 72;  // three rows of 24

// A shown host with a combo box whose list slides open.
class DropShadowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
    RegisterStockControls(kit_test::App());
    ASSERT_NE(host_.Create(nullptr, 300, 200, 0, 0), nullptr);
    host_.ShowWindow(SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_.GetNativeWidget()->windowHandle()));
    combo_ = host_.FindChildByName2<SComboBox>(L"cbb");
    ASSERT_TRUE(combo_);
  }

  // Opens the list and waits for it on the screen, its slide done.
  QWidget* OpenList() {
    combo_->DropDown();
    SDropDownWnd* drop = combo_->GetDropDownWnd();
    if (!drop) return nullptr;
    QWidget* list = drop->GetNativeWidget();
    if (!VELMARIS_WAIT_FOR(!drop->IsSliding() && list->isVisible(), 5000)) return nullptr;
    return QTest::qWaitForWindowExposed(list->windowHandle()) ? list : nullptr;
  }

  static QWidget* OwnWidgetOf(xcb_window_t window) {
    const QWidgetList tops = QApplication::topLevelWidgets();
    const auto found = std::find_if(tops.begin(), tops.end(), [window](QWidget* w) {
      return w->testAttribute(Qt::WA_WState_Created) && static_cast<xcb_window_t>(w->winId()) == window;
    });
    return found == tops.end() ? nullptr : *found;
  }

  static QRect AroundList(const QRect& list) {
    return list.adjusted(-kPopupShadowBlur, kPopupShadowOffset - kPopupShadowBlur, kPopupShadowBlur,
                         kPopupShadowOffset + kPopupShadowBlur);
  }

  SHostWnd host_{L"LAYOUT:combo_host"};
  SComboBox* combo_ = nullptr;
  ServerView server_;
};

TEST_F(DropShadowTest, UnderACompositorTheListCastsAShadowThatFollowsItTakesNoInputAndGoesWithIt) {
  server_.OwnCompositorSelection();
  ASSERT_EVENTUALLY(IsCompositorRunning());

  // While the list slides open, the shadow lies round the part of it shown.
  combo_->DropDown();
  SDropDownWnd* drop = combo_->GetDropDownWnd();
  ASSERT_TRUE(drop);
  QWidget* list = drop->GetNativeWidget();
  const auto listWindow = static_cast<xcb_window_t>(list->winId());
  ASSERT_EVENTUALLY(drop->IsSliding() && list->height() > 1 && list->height() < kListHeight - 24 &&
                    server_.Geometry(server_.Below(listWindow)) == AroundList(server_.Geometry(listWindow)));

  ASSERT_EVENTUALLY(!drop->IsSliding());
  const QRect listRect = server_.Geometry(listWindow);
  ASSERT_EQ(listRect.height(), kListHeight);
  const QPoint beside(listRect.left() - 3, listRect.center().y());
  ASSERT_EVENTUALLY(server_.Geometry(server_.Below(listWindow)) == AroundList(listRect));
  const xcb_window_t shadowWindow = server_.Below(listWindow);
  EXPECT_EQ(server_.Depth(shadowWindow), 32);
  EXPECT_TRUE(server_.Region(shadowWindow, XCB_SHAPE_SK_INPUT).isEmpty());

  // Dark in the margin, fading out; clear where the list lies.
  QWidget* shadow = OwnWidgetOf(shadowWindow);
  ASSERT_TRUE(shadow);
  const QImage painted = shadow->grab().toImage();
  const QRect inShadow = listRect.translated(-shadow->x(), -shadow->y());
  const int midX = inShadow.center().x();
  EXPECT_GT(qAlpha(painted.pixel(midX, inShadow.bottom() + 2)), qAlpha(painted.pixel(midX, inShadow.bottom() + 6)));
  EXPECT_GT(qAlpha(painted.pixel(midX, inShadow.bottom() + 6)), 0);
  EXPECT_GT(qAlpha(painted.pixel(inShadow.left() - 2, inShadow.center().y())), 0);
  for (const QPoint& p : {inShadow.topLeft(), inShadow.center(), inShadow.bottomRight()})
    EXPECT_EQ(qAlpha(painted.pixel(p)), 0) << p.x() << "," << p.y();

  // A click on the shadow beside the list is a click outside the list; the shadow goes with it.
  ASSERT_TRUE(AroundList(listRect).contains(beside) && !listRect.contains(beside));
  {
    XTestInput input;
    input.Click(beside.x(), beside.y());
  }
  ASSERT_EVENTUALLY(!combo_->IsDropdown());
  ASSERT_EVENTUALLY(server_.Depth(shadowWindow) == 0);
}

TEST_F(DropShadowTest, WithoutCompositorTheListOpensAlone) {
  ASSERT_FALSE(IsCompositorRunning());
  const std::vector<xcb_window_t> before = server_.TopLevels();
  QWidget* list = OpenList();
  ASSERT_TRUE(list);
  std::vector<xcb_window_t> added;
  for (xcb_window_t w : server_.TopLevels())
    if (std::find(before.begin(), before.end(), w) == before.end()) added.push_back(w);
  EXPECT_EQ(added, std::vector<xcb_window_t>{static_cast<xcb_window_t>(list->winId())});
  combo_->CloseUp();
}

}  // namespace
