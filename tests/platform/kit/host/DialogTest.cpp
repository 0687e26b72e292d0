#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "platform/kit/host/SHostDialog.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

class RecordingDialog : public SHostDialog {
 public:
  RecordingDialog() : SHostDialog(L"LAYOUT:dialog") {}
  std::vector<std::wstring> commands;
  BOOL _HandleEvent(EventArgs* evt) override {
    if (SHostDialog::_HandleEvent(evt)) return TRUE;
    commands.push_back(evt->nameFrom);
    return TRUE;
  }
};

// Runs `f` once the innermost loop is running.
void Later(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

QWindow* WindowOf(SHostWnd& dlg) {
  QWindow* w = dlg.GetNativeWidget()->windowHandle();
  EXPECT_TRUE(w && QTest::qWaitForWindowExposed(w));
  return w;
}

TEST(HostDialogTest, ModalLoopsNestThreeDeepEachWithItsOwnCode) {
  kit_test::App();
  RecordingDialog d1, d2, d3;
  std::vector<INT_PTR> codes;
  bool ownersDisabled = false;
  Later([&] {
    Later([&] {
      Later([&] {
        ownersDisabled = !d1.IsWindowEnabled() && !d2.IsWindowEnabled() && d3.IsWindowEnabled();
        d3.EndDialog(33);
      });
      codes.push_back(d3.DoModal(d2.m_hWnd));
      d2.EndDialog(22);
    });
    codes.push_back(d2.DoModal(d1.m_hWnd));
    EXPECT_TRUE(d1.IsWindowEnabled());
    PostMessageW(d1.m_hWnd, WM_CLOSE, 0, 0);
  });
  INT_PTR outer = d1.DoModal(nullptr);
  EXPECT_EQ(codes, (std::vector<INT_PTR>{33, 22}));
  EXPECT_EQ(outer, IDCANCEL);
  EXPECT_TRUE(ownersDisabled);
  EXPECT_EQ(d1.m_hWnd, nullptr);  // the window is gone after the loop
}

TEST(HostDialogTest, ButtonsAndDialogKeysEndWithTheirIds) {
  kit_test::App();
  {
    RecordingDialog dlg;
    Later([&] { QTest::mouseClick(WindowOf(dlg), Qt::LeftButton, {}, QPoint(20, 30)); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
  }
  {
    RecordingDialog dlg;
    Later([&] { QTest::mouseClick(WindowOf(dlg), Qt::LeftButton, {}, QPoint(60, 30)); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
  {
    RecordingDialog dlg;
    Later([&] {
      QWindow* w = WindowOf(dlg);
      QTest::keyClick(w, Qt::Key_K, Qt::ControlModifier);  // accelerator of btn_other
      QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.commands, std::vector<std::wstring>{L"btn_other"});
  }
  {
    RecordingDialog dlg;
    Later([&] { QTest::keyClick(WindowOf(dlg), Qt::Key_Escape); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST(HostDialogTest, ADialogDestroyedWithoutEndDialogReturnsAndEnablesItsOwner) {
  kit_test::App();
  SHostWnd owner(L"LAYOUT:dialog");
  ASSERT_NE(owner.Create(nullptr), nullptr);
  RecordingDialog dlg;
  bool ownerDisabled = false;
  Later([&] {
    ownerDisabled = !owner.IsWindowEnabled();
    dlg.DestroyWindow();
  });
  // Ends a failing run instead of waiting for an end that never comes.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] { dlg.EndDialog(-2); });
  watchdog.start(20000);
  EXPECT_EQ(dlg.DoModal(owner.m_hWnd), 0);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST(HostDialogTest, EndDialogBeforeTheLoopRunsReturnsAtOnce) {
  kit_test::App();
  class EndsOnInit : public SHostDialog {
   public:
    EndsOnInit() : SHostDialog(L"LAYOUT:dialog") {}
    BOOL ProcessWindowMessage(HWND h, UINT m, WPARAM w, LPARAM l, LRESULT& r, DWORD id) override {
      if (m == WM_INITDIALOG) EndDialog(5);
      return SHostDialog::ProcessWindowMessage(h, m, w, l, r, id);
    }
  } dlg;
  EXPECT_EQ(dlg.DoModal(), 5);
}

}  // namespace
