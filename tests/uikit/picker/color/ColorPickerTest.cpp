// The colour picker over a window of the program on the test X server: numbers typed and buttons
// clicked through XTest, the registry ending it from outside.
#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include <X11/keysym.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/show_commands.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/support/XTestInput.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/picker/CDlgColorSel.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

constexpr char kPicker[] = "dlg_choose_color";

// A shown top-level window of the program, registered with the window registry.
class ProgramWindow : public SOUI::SNativeWnd {
 public:
  ProgramWindow() : widget_(std::make_unique<QWidget>()) {
    CreateNative(widget_.get(), L"program", SOUI::WS_POPUP, 0, 100, 100, 400, 300, nullptr);
    ShowWindow(SW_SHOW);
    CMgrDlgRecall::Instance()->AddWnd(m_hWnd);
  }
  ~ProgramWindow() override {
    CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
    DestroyWindow();
  }

 private:
  std::unique_ptr<QWidget> widget_;
};

using Script = std::function<void(QDialog*, XTestInput&)>;

void Click(QDialog* dialog, XTestInput& input, const char* name) {
  const QPoint at = kit_test::CentreOf(dialog, name);
  input.Click(at.x(), at.y());
}

// Replaces the number in one box of the definition half.
void TypeNumber(QDialog* dialog, XTestInput& input, const char* box, const char* number) {
  Click(dialog, input, box);
  input.Key(XK_a, XTestInput::kControl);
  input.Type(number);
}

void TypeRgb(QDialog* dialog, XTestInput& input, const char* r, const char* g, const char* b) {
  TypeNumber(dialog, input, "edit_red", r);
  TypeNumber(dialog, input, "edit_green", g);
  TypeNumber(dialog, input, "edit_blue", b);
}

class ColorPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    window_ = std::make_unique<ProgramWindow>();
  }

  int Run(CDlgColorSel& picker, const Script& script) {
    kit_test::WhenCommonDialogOpen(kPicker, [script](QDialog* dialog) {
      XTestInput input;
      script(dialog, input);
    });
    return picker.DoModal(window_->m_hWnd);
  }

  std::unique_ptr<ProgramWindow> window_;
};

TEST_F(ColorPicker, TypedNumbersComeBackOnOkAndNothingOnCancelOrEscape) {
  struct Case {
    const char* what;
    Script end;
    bool chosen;
    COLORREF color;
  };
  const Case cases[] = {
      {"ok", [](QDialog* d, XTestInput& in) { Click(d, in, "btn_ok"); }, true, 0x000000FF},
      {"cancel", [](QDialog* d, XTestInput& in) { Click(d, in, "btn_cancel"); }, false, 0x00123456},
      {"escape", [](QDialog*, XTestInput& in) { in.Key(XK_Escape); }, false, 0x00123456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDlgColorSel picker;
    picker.SetFullOpen();
    picker.SetColor(0x00123456);
    bool disabledMeanwhile = false;
    const int result = Run(picker, [&](QDialog* d, XTestInput& in) {
      disabledMeanwhile = !window_->IsWindowEnabled();
      TypeRgb(d, in, "255", "0", "0");
      c.end(d, in);
    });
    EXPECT_EQ(result != 0, c.chosen);
    EXPECT_EQ(picker.GetColor(), c.color);
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(window_->IsWindowEnabled());
  }
}

TEST_F(ColorPicker, ACustomColourAddedInOneRunIsOfferedInTheNext) {
  CDlgColorSel picker;
  picker.SetFullOpen();
  ASSERT_NE(Run(picker,
                [](QDialog* d, XTestInput& in) {
                  TypeRgb(d, in, "0", "128", "255");
                  Click(d, in, "btn_add_custom");
                  Click(d, in, "basic_0");  // another colour is current when the dialog ends
                  Click(d, in, "btn_ok");
                }),
            0);
  EXPECT_EQ(picker.GetCustomColor(0), 0x00FF8000u);
  EXPECT_NE(picker.GetColor(), 0x00FF8000u);

  ASSERT_NE(Run(picker,
                [](QDialog* d, XTestInput& in) {
                  Click(d, in, "custom_0");
                  Click(d, in, "btn_ok");
                }),
            0);
  EXPECT_EQ(picker.GetColor(), 0x00FF8000u);
}

TEST_F(ColorPicker, TheRegistryEndsAnOpenPickerAsCancelledAndEnablesTheWindowsAgain) {
  CDlgColorSel picker;
  picker.SetColor(0x00010203);
  bool pickerHadItsWindow = false;
  const int result = Run(picker, [&](QDialog*, XTestInput&) {
    pickerHadItsWindow = IsWindow(picker.GetHwnd()) != FALSE;
    CMgrDlgRecall::Instance()->CloseAllDlgs();
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(pickerHadItsWindow);
  EXPECT_EQ(picker.GetColor(), 0x00010203u);
  EXPECT_TRUE(window_->IsWindowEnabled());
  EXPECT_TRUE(CMgrDlgRecall::Instance()->IsDlgStackEmpty());
}

}  // namespace
