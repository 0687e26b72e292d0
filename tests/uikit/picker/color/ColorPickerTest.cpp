// The colour picker over a window of the program on the test X server: numbers typed and buttons
// clicked through XTest, the registry ending it from outside.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/show_commands.h"
#include "tests/platform/kit/dialogs/when_common_dialog_open.h"
#include "tests/support/XTestInput.h"
#include "tests/support/screen_grab.h"
#include "tests/support/server_dpi.h"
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

// How wide the label's text is drawn on the screen: from its first to its last column of ink (a
// pixel away from the colour of its top-left corner).
int InkWidth(QLabel* label) {
  const QRect r(label->mapToGlobal(QPoint(0, 0)), label->size());
  const QImage shown = GrabScreen(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
  const QColor ground = shown.pixelColor(0, 0);
  int first = shown.width(), last = -1;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      const int away = std::abs(c.red() - ground.red()) + std::abs(c.green() - ground.green()) +
                       std::abs(c.blue() - ground.blue());
      if (away < 96) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  return last < first ? 0 : last - first + 1;
}

// The captions over the basic and the custom swatches, at 150 % and 200 %, mark their letters as
// the dialog's other labels do: drawn without the "&" (about the width of the text without it, an
// "&" narrower than the text with it), and Alt with the letter takes the focus to the first swatch
// under the caption.
TEST_F(ColorPicker, TheSwatchCaptionsMarkTheirLettersAtEachScale) {
  if (!InAScaledRun()) {
    for (const int dpi : {144, 192}) {
      SCOPED_TRACE(dpi);
      ServerDpi scaled(dpi);
      EXPECT_EQ(RunThisTestAgain({"QT_ENABLE_HIGHDPI_SCALING=0"}), 0);
    }
    return;
  }
  struct Caption {
    const char* start;
    XTestInput::KeySym letter;
    const char* swatch;
    QString text = {};
    int inkWidth = 0;
    int widthWithout = 0;
    int ampersand = 0;
    std::string focused = {};
  };
  Caption captions[] = {{"基本颜色", XK_b, "basic_0"}, {"自定义颜色", XK_c, "custom_0"}};
  CDlgColorSel picker;
  Run(picker, [&captions](QDialog* dialog, XTestInput& input) {
    for (Caption& c : captions) {
      QLabel* label = nullptr;
      for (QLabel* each : dialog->findChildren<QLabel*>())
        if (each->text().startsWith(QString::fromUtf8(c.start))) label = each;
      if (!label) continue;
      const QFontMetrics metrics(label->font());
      c.text = label->text();
      c.widthWithout = metrics.horizontalAdvance(QString(c.text).remove(QLatin1Char('&')));
      c.ampersand = metrics.horizontalAdvance(QLatin1Char('&'));
      c.inkWidth = InkWidth(label);
      // Away from the first swatch, which holds the focus as the dialog opens.
      dialog->findChild<QWidget*>(QStringLiteral("btn_cancel"))->setFocus();
      c.focused = kit_test::FocusAfterAlt(input, c.letter, c.swatch);
    }
    dialog->reject();
  });
  for (const Caption& c : captions) {
    SCOPED_TRACE(c.text.toStdString());
    ASSERT_FALSE(c.text.isEmpty()) << c.start;
    EXPECT_GT(c.inkWidth, c.widthWithout - c.ampersand / 2);
    EXPECT_LT(c.inkWidth, c.widthWithout + c.ampersand / 2);
    EXPECT_EQ(c.focused, c.swatch);
  }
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
