// The first-run graphics check on a machine whose OpenGL cannot start (the test runs with no EGL
// vendor library): a box says so and the start-up goes on with -1; once "setting.ini" exists,
// nothing is probed and nothing is shown.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "app/startup/direct3d_check.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

struct ShownBox {
  bool shown = false;
  std::wstring title;
  std::vector<std::wstring> texts;  // the lines, then the OK button's
  bool noButtonVisible = true;
};

// Reads the box on top of the registry once it is open, then ends it with OK.
void ReadAndEndTheBox(ShownBox& seen) {
  uikit_test::Later([&seen] {
    ASSERT_TRUE(uikit_test::PumpUntil([] { return !CMgrDlgRecall::Instance()->IsDlgStackEmpty(); }));
    auto* box = dynamic_cast<SDlgTipChina*>(SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
    ASSERT_NE(box, nullptr);
    seen.shown = true;
    seen.title = box->FindChildByName(L"title_name")->GetWindowText();
    SWindow* lines = box->FindChildByName(L"wnd_tip");
    for (int i = 0; i < lines->GetChildrenCount(); ++i) seen.texts.push_back(lines->GetChild(i)->GetWindowText());
    seen.texts.push_back(box->FindChildByName(L"btn_ok")->GetWindowText());
    seen.noButtonVisible = box->FindChildByName(L"btn_no")->IsVisible();
    box->EndDialog(1);
  });
}

class OpenGLCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    setenv("XDG_DATA_HOME", home_.path().toUtf8().constData(), 1);
    EnsureAppFolders();
    uikit_test::App();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override { TearDownUiResources(std::move(setup_)); }

  QTemporaryDir home_;
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(OpenGLCheckTest, FirstRunWithoutOpenGLTellsTheUserAndGoesOn) {
  ShownBox seen;
  ReadAndEndTheBox(seen);
  EXPECT_EQ(CheckDirect3D(), -1);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.title, L"提示");
  EXPECT_EQ(seen.texts, (std::vector<std::wstring>{L"无法启动OpenGL图形渲染，无法录屏。",
                                                  L"请安装或更新显卡驱动（Mesa）后重新启动本软件。", L"确定"}));
  EXPECT_FALSE(seen.noButtonVisible);
  EXPECT_FALSE(ProbeD3DCompiler());
}

TEST_F(OpenGLCheckTest, WithSettingsPresentNothingIsProbedOrShown) {
  std::ofstream(QString::fromStdWString(GetSettingIniPath()).toStdString()) << "\n";
  bool boxAppeared = false;
  uikit_test::Later([&] {
    boxAppeared = !CMgrDlgRecall::Instance()->IsDlgStackEmpty();
    if (boxAppeared) CMgrDlgRecall::Instance()->CloseAllDlgs();
  });
  EXPECT_EQ(CheckDirect3D(), 0);
  uikit_test::PumpUntil([] { return true; });
  EXPECT_FALSE(boxAppeared);
}

}  // namespace
