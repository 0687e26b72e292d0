#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/SRealWnd.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

// Hands out an X window made elsewhere (here a plain Qt window, standing for another program's).
class ForeignWindowHandler : public IRealWndHandler {
 public:
  std::unique_ptr<QWidget> other = std::make_unique<QWidget>();
  HWND OnRealWndCreate(SRealWnd*) override {
    other->resize(50, 50);
    other->show();
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(other->winId()));
  }
  void OnRealWndDestroy(SRealWnd*) override {}
  BOOL OnRealWndInit(SRealWnd*) override { return TRUE; }
  BOOL OnRealWndSize(SRealWnd*) override { return FALSE; }
  BOOL OnRealWndPosition(SRealWnd*, const RECT&) override { return TRUE; }
};

TEST(ForeignEmbedTest, AnotherWindowIsEmbeddedInTheRealWindowControl) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  SApplication* app = kit_test::App();
  ForeignWindowHandler handler;
  app->SetRealWndHandler(&handler);
  {
    SHostWnd host(L"LAYOUT:real_host");
    ASSERT_NE(host.Create(nullptr, 50, 50, 0, 0), nullptr);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    host.UpdateLayout();
    auto* real = host.FindChildByName2<SRealWnd>(L"preview");
    ASSERT_NE(real, nullptr);
    QList<QWidget*> containers = real->GetWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(containers.size(), 1);
    EXPECT_EQ(containers[0]->geometry(), QRect(0, 0, 180, 60));
    EXPECT_STREQ(containers[0]->metaObject()->className(), "QWindowContainer");
    EXPECT_TRUE(containers[0]->isVisible());
  }
  app->SetRealWndHandler(nullptr);
}

}  // namespace
