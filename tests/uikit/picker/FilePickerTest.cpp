#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/platform/kit/dialogs/when_file_dialog_open.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/picker/CDlgFileSel.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/registry/recall_results.h"

namespace {

// Types `names` into the dialog's name field and presses its accept button.
void Choose(QFileDialog* dialog, const QString& names) {
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  ASSERT_TRUE(edit && buttons);
  edit->setText(names);
  QPushButton* accept = buttons->button(QDialogButtonBox::Open);
  if (!accept) accept = buttons->button(QDialogButtonBox::Save);
  ASSERT_TRUE(accept);
  accept->click();
}

class FilePickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uikit_test::App();
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"b.png", "a.jpg", "c.gif", "notes.txt"}) {
      QFile f(dir.filePath(QString::fromLatin1(name)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("x");
    }
  }
  std::wstring Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdWString(); }

  QTemporaryDir dir;
  CDlgFileSel picker;
};

TEST(FolderPath, TrailingSeparatorGoesButTheRootStays) {
  EXPECT_EQ(TrimFolderPath(L"/home/user/Videos/"), L"/home/user/Videos");
  EXPECT_EQ(TrimFolderPath(L"/home/user/Videos"), L"/home/user/Videos");
  EXPECT_EQ(TrimFolderPath(L"/"), L"/");
  EXPECT_EQ(TrimFolderPath(L""), L"");
}

TEST_F(FilePickerTest, ChosenImagesComeBackInTheirOrder) {
  picker.AddFilter(L"Images", L"*.jpg;*.jpeg;*.png;*.bmp;*.gif;");
  picker.AddFilter(L"Nothing", L"");
  picker.SetStartFolder(dir.path().toStdWString());
  QStringList offered;
  kit_test::WhenFileDialogOpen([&](QFileDialog* dialog) {
    offered = dialog->nameFilters();
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
    Choose(dialog, QStringLiteral("\"c.gif\" \"a.jpg\" \"b.png\""));
  });
  EXPECT_EQ(picker.DoModal(nullptr), kDlgRecallDone);
  EXPECT_EQ(offered, QStringList{QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp *.gif)")});
  EXPECT_EQ(picker.GetResults(), (std::vector<std::wstring>{Path("c.gif"), Path("a.jpg"), Path("b.png")}));
}

TEST_F(FilePickerTest, CancelGivesNoPaths) {
  picker.SetStartFolder(L"/no/such/folder");  // ignored: the dialog opens anyway
  kit_test::WhenFileDialogOpen([&](QFileDialog* dialog) { Choose(dialog, QString::fromStdWString(Path("b.png"))); });
  ASSERT_EQ(picker.DoModal(nullptr), kDlgRecallDone);
  ASSERT_EQ(picker.GetResults().size(), 1u);

  kit_test::WhenFileDialogOpen([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(picker.DoModal(nullptr), kDlgClosedByRecall);
  EXPECT_TRUE(picker.GetResults().empty());
}

TEST_F(FilePickerTest, FolderChoiceKeepsTheRoot) {
  picker.Options() = (picker.Options() & ~FOS_ALLOWMULTISELECT) | FOS_PICKFOLDERS | FOS_FILEMUSTEXIST;
  picker.SetStartFolder(dir.path().toStdWString());
  kit_test::WhenFileDialogOpen([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
    Choose(dialog, dir.path());
  });
  ASSERT_EQ(picker.DoModal(nullptr), kDlgRecallDone);
  EXPECT_EQ(picker.GetResults(), (std::vector<std::wstring>{dir.path().toStdWString()}));

  picker.SetStartFolder(L"/");
  kit_test::WhenFileDialogOpen([&](QFileDialog* dialog) { Choose(dialog, QStringLiteral("/")); });
  ASSERT_EQ(picker.DoModal(nullptr), kDlgRecallDone);
  EXPECT_EQ(picker.GetResults(), (std::vector<std::wstring>{L"/"}));
}

TEST_F(FilePickerTest, RegistryEndsTheOpenPicker) {
  EXPECT_EQ(picker.CloseByRecall(), kDlgClosedByRecall);  // nothing open: nothing happens
  int openWhileShown = -1;
  kit_test::WhenFileDialogOpen([&](QFileDialog*) {
    openWhileShown = CMgrDlgRecall::Instance()->CloseAllDlgs();
  });
  EXPECT_EQ(picker.DoModal(nullptr), kDlgClosedByRecall);
  EXPECT_EQ(openWhileShown, kDlgRecallDone);
  EXPECT_TRUE(picker.GetResults().empty());
  EXPECT_EQ(CMgrDlgRecall::Instance()->CloseAllDlgs(), kDlgClosedByRecall);
}

}  // namespace
