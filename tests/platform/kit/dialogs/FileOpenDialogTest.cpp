#include <gtest/gtest.h>

#include <QFileDialog>
#include <QWidget>

#include "platform/kit/dialogs/file_open_dialog.h"
#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/dialogs/when_file_dialog_open.h"
#include "tests/platform/kit/kit_test_app.h"

namespace {

TEST(FileOpenDialogTest, RunsOverItsOwnerAndEndsWithTheCodeCloseGives) {
  kit_test::App();
  SOUI::SHostWnd owner;
  ASSERT_NE(owner.Create(nullptr, 0, 0, 200, 100), nullptr);
  FileOpenDialog dialog;
  dialog.SetOptions(FOS_PICKFOLDERS);
  QWidget* parent = nullptr;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  kit_test::WhenFileDialogOpen([&](QFileDialog* shown) {
    parent = shown->parentWidget();
    mode = shown->fileMode();
    dialog.Close(100);
  });
  EXPECT_EQ(dialog.Show(owner.m_hWnd), 100);
  EXPECT_EQ(parent, owner.GetNativeWidget());
  EXPECT_EQ(mode, QFileDialog::Directory);
  EXPECT_TRUE(dialog.GetResults().empty());

  kit_test::WhenFileDialogOpen([](QFileDialog* shown) { shown->reject(); });
  EXPECT_EQ(dialog.Show(nullptr), IDCANCEL);
  dialog.Close(100);  // nothing runs: nothing happens
}

}  // namespace
