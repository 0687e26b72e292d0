#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QWidget>

#include "platform/kit/dialogs/file_open_dialog.h"
#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/dialogs/when_file_dialog_open.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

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

// The default folder holds until files were picked; then the folder of that pick, which a folder
// pick does not change.
TEST(FileOpenDialogTest, OpensInTheDefaultFolderUntilFilesArePickedThenWhereTheyWere) {
  kit_test::App();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString fallback = root.filePath(QStringLiteral("default")), picked = root.filePath(QStringLiteral("picked")),
                chosen = root.filePath(QStringLiteral("chosen"));
  for (const QString& folder : {fallback, picked, chosen}) ASSERT_TRUE(QDir().mkpath(folder));
  QFile file(picked + QStringLiteral("/a.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const struct {
    FILEOPENDIALOGOPTIONS options;
    QString pick;  // empty: cancelled
    QString opensIn;
  } runs[] = {
      {FOS_FILEMUSTEXIST, {}, fallback},
      {FOS_FILEMUSTEXIST, picked + QStringLiteral("/a.png"), fallback},
      {FOS_PICKFOLDERS, chosen, picked},
      {FOS_FILEMUSTEXIST, {}, picked},
  };
  for (const auto& run : runs) {
    FileOpenDialog dialog;
    dialog.SetOptions(run.options);
    ASSERT_TRUE(dialog.SetDefaultFolder(fallback.toStdWString()));
    QString opened;
    kit_test::WhenFileDialogOpen([&](QFileDialog* shown) {
      opened = shown->directory().absolutePath();
      if (run.pick.isEmpty()) return shown->reject();
      // Typed as a person would: the dialog's list may not have read the folder yet.
      shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(run.pick);
      shown->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
    });
    dialog.Show(nullptr);
    EXPECT_EQ(opened.toStdString(), run.opensIn.toStdString()) << run.pick.toStdString();
  }
}

// Every column of the list shows its texts whole: the size, the kind and the date beside the name.
TEST(FileOpenDialogTest, OpensWideEnoughForEveryColumnOfItsList) {
  kit_test::App();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A picture whose kind has a long name ("Windows BMP image"): in the toolkit's own widths the
  // kind takes its room from the name, which is cut.
  QFile file(root.filePath(QStringLiteral("screenshot of the meeting.bmp")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(337, 'x'));
  file.close();
  FileOpenDialog dialog;
  dialog.SetOptions(FOS_FILEMUSTEXIST);
  ASSERT_TRUE(dialog.SetFolder(root.path().toStdWString()));
  std::vector<std::string> cut;
  bool listed = false;
  kit_test::WhenFileDialogOpen([&](QFileDialog* shown) {
    auto* list = shown->findChild<QTreeView*>(QStringLiteral("treeView"));
    listed = list && VELMARIS_WAIT_FOR(list->model()->rowCount(list->rootIndex()) == 1, 20000);
    if (listed) {
      QTest::qWait(200);  // the columns take their texts' room once the row is drawn
      QHeaderView* header = list->header();
      const QFontMetrics metrics(list->font());
      for (int column = 0; column < header->count(); ++column) {
        // The row's text, beside its icon in the name column, with the view's margin either side.
        const QModelIndex cell = list->model()->index(0, column, list->rootIndex());
        const int needed = metrics.horizontalAdvance(cell.data().toString()) + 6 +
                           (column == 0 ? list->iconSize().width() + 4 : 0);
        if (header->sectionSize(column) < needed)
          cut.push_back(cell.data().toString().toStdString() + ": " + std::to_string(header->sectionSize(column)) +
                        " < " + std::to_string(needed));
      }
      if (header->length() > list->viewport()->width()) cut.push_back("the columns run past the list");
    }
    shown->reject();
  });
  dialog.Show(nullptr);
  ASSERT_TRUE(listed);
  EXPECT_TRUE(cut.empty()) << ::testing::PrintToString(cut);
}

}  // namespace
