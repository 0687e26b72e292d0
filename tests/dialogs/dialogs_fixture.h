#pragma once
// A dialog of the program from its layout on the test X server, with the kit's stock controls and
// the program's resources, driven through XTest: click a control by name, type into one, and run the dialog
// modally while a script acts on it once it is shown.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "tests/support/XTestInput.h"
#include "tests/ui/when_shown.h"
#include "platform/kit/core/kit_defs.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace dialogs_test {

class DialogOnScreen : public ::testing::Test {
 public:
  using Script = std::function<void(SOUI::SDlgBase&, XTestInput&)>;

 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override {
    if (setup_) TearDownUiResources(std::move(setup_));
  }

 public:
  // Also for fixtures of their own (on the engine): the helpers need no fixture state.
  // The dialog's result once `script` ran on it; 100 when nothing ended it in time.
  static SOUI::INT_PTR RunDialog(SOUI::SDlgBase& dlg, const Script& script) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&dlg] { dlg.EndDialog(100); });
    giveUp.start(20000);
    ui_test::WhenShown(dlg, [&] {
      XTestInput input;
      script(dlg, input);
    });
    return dlg.DoModal(nullptr);
  }
  // The centre of a control in root coordinates.
  static QPoint Centre(SOUI::SDlgBase& dlg, const wchar_t* name) {
    SOUI::SWindow* control = dlg.FindChildByName(name);
    EXPECT_NE(control, nullptr) << "no control " << std::string(name, name + std::wcslen(name));
    if (!control) return {};
    const SOUI::CRect rc = control->GetWindowRect();
    return dlg.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  }
  static void Click(SOUI::SDlgBase& dlg, XTestInput& input, const wchar_t* name) {
    const QPoint at = Centre(dlg, name);
    input.Click(at.x(), at.y());
  }

 protected:
  std::unique_ptr<UiResourceSetup> setup_;
};

}  // namespace dialogs_test
