// The board's snapshots on the test X server: what each paint writes, what undo brings back, and
// which files go when the history is deleted.
#include <QFile>
#include <QImage>

#include <filesystem>
#include <fstream>

#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/paint/paint_board_fixture.h"

using namespace SOUI;
using namespace paint_test;
using Names = std::vector<std::string>;

namespace {

class PaintBoardHistory : public PaintBoardTest {
 protected:
  void DrawLine(int fromX, int fromY, int toX, int toY) {
    const size_t before = board->GetHistoryFiles().size();
    XTestInput input;
    const QPoint a = OnScreen(fromX, fromY), b = OnScreen(toX, toY);
    input.Drag(a.x(), a.y(), b.x(), b.y());
    ASSERT_EVENTUALLY(board->GetHistoryFiles().size() == before + 1);
  }
  QImage Snapshot(const std::string& name) const {
    return QImage(QString::fromStdString(FolderPath(name))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  bool CanvasIsClear() const {
    for (int y = 0; y < kBoardHeight; ++y)
      for (int x = 0; x < kBoardWidth; ++x)
        if (CanvasPixel(x, y) != kBackgroundPixel) return false;
    return true;
  }
  // What the screen shows of the board, as the canvas's colours without alpha.
  bool ScreenShowsCanvas() const {
    const QPoint origin = OnScreen(0, 0);
    const QImage shown = GrabScreen(RECT{origin.x(), origin.y(), origin.x() + kBoardWidth, origin.y() + kBoardHeight});
    if (shown.isNull()) return false;
    for (int y = 0; y < kBoardHeight; ++y)
      for (int x = 0; x < kBoardWidth; ++x)
        if ((shown.pixel(x, y) & 0xFFFFFFu) != (CanvasPixel(x, y) & 0xFFFFFFu)) return false;
    return true;
  }

  const unsigned red = RawOpaque(0xFF0000FF);
};

TEST_F(PaintBoardHistory, UndoShowsTheSnapshotBeforeTheLastAndEachPaintAfterItAppendsOne) {
  Show(L"canHistory=\"1\"");
  ASSERT_EVENTUALLY(HistoryNames() == (Names{"0.png", "1.png"}));
  DrawLine(50, 60, 250, 60);
  DrawLine(50, 160, 250, 160);
  ASSERT_EQ(HistoryNames(), (Names{"0.png", "1.png", "2.png", "3.png"}));
  EXPECT_EQ(CanvasPixel(150, 160), red);

  board->Undo();
  ASSERT_EVENTUALLY(HistoryNames() == (Names{"0.png", "1.png", "4.png"}));
  EXPECT_EQ(CanvasImage(), Snapshot("2.png"));  // the first line only
  EXPECT_EQ(CanvasPixel(150, 60), red);
  EXPECT_EQ(CanvasPixel(150, 160), kBackgroundPixel);
  EXPECT_EQ(Snapshot("4.png"), Snapshot("2.png"));
  ASSERT_EVENTUALLY(ScreenShowsCanvas());

  board->Undo();
  ASSERT_EVENTUALLY(HistoryNames() == (Names{"0.png", "5.png"}));
  EXPECT_EQ(CanvasImage(), Snapshot("1.png"));
  EXPECT_TRUE(CanvasIsClear());

  // Back to the first canvas: as clear as the board already is.
  board->Undo();
  ASSERT_EVENTUALLY(HistoryNames() == (Names{"6.png"}));
  EXPECT_TRUE(CanvasIsClear());
  board->Undo();
  board->RedrawNow();
  EXPECT_EQ(HistoryNames(), (Names{"6.png"}));
  for (const char* name : {"0.png", "1.png", "2.png", "3.png", "4.png", "5.png", "6.png"})
    EXPECT_TRUE(std::filesystem::exists(FolderPath(name))) << name;
}

TEST_F(PaintBoardHistory, WithoutHistoryOnlyEachNewCanvasIsWrittenAndUndoDoesNothing) {
  Show(L"");
  XTestInput input;
  const QPoint a = OnScreen(50, 60), b = OnScreen(250, 60);
  input.Drag(a.x(), a.y(), b.x(), b.y());
  ASSERT_EVENTUALLY(CanvasPixel(150, 60) == red);
  EXPECT_EQ(HistoryNames(), (Names{"0.png"}));
  board->Undo();
  board->RedrawNow();
  EXPECT_EQ(CanvasPixel(150, 60), red);
  EXPECT_EQ(HistoryNames(), (Names{"0.png"}));
}

TEST_F(PaintBoardHistory, AResizeDropsTheCanvasButKeepsTheFilesAndClearWipesEveryPixel) {
  Show(L"canHistory=\"1\"");
  ASSERT_EVENTUALLY(board->GetHistoryFiles().size() == 2u);
  DrawLine(50, 60, 250, 60);
  ASSERT_EQ(CanvasPixel(100, 60), red);

  board->Move(CRect(0, 0, kBoardWidth - 100, kBoardHeight - 100));
  ASSERT_EVENTUALLY(HistoryNames() == (Names{"0.png", "1.png", "2.png", "3.png"}));
  ASSERT_NE(board->GetCanvas(), nullptr);
  EXPECT_EQ(board->GetCanvas()->GetImage()->size(), QSize(kBoardWidth - 100, kBoardHeight - 100));
  EXPECT_EQ(CanvasPixel(100, 60), kBackgroundPixel);  // starts again from the background
  EXPECT_EQ(Snapshot("2.png").pixel(100, 60), 0xFFFF0000u);

  board->Move(CRect(0, 0, kBoardWidth, kBoardHeight));
  ASSERT_EVENTUALLY(board->GetHistoryFiles().size() == 5u);
  DrawLine(50, 60, 250, 60);
  board->Clear();
  ASSERT_EVENTUALLY(board->GetHistoryFiles().size() == 7u);
  EXPECT_TRUE(CanvasIsClear());
  const QImage cleared = Snapshot(HistoryNames().back());
  EXPECT_EQ(cleared.pixel(100, 60), kBackgroundPixel);
}

TEST_F(PaintBoardHistory, DeletingTheHistoryLeavesOtherFilesOfTheFolderAndNumberingGoesOn) {
  Show(L"canHistory=\"1\"");
  for (const char* foreign : {"notes.txt", "99.png"}) std::ofstream(FolderPath(foreign)) << "kept";
  DrawLine(50, 60, 250, 60);
  ASSERT_EQ(HistoryNames(), (Names{"0.png", "1.png", "2.png"}));

  EXPECT_EQ(board->DeleteHistoryFiles(), TRUE);
  EXPECT_TRUE(board->GetHistoryFiles().empty());
  for (const char* gone : {"0.png", "1.png", "2.png"}) EXPECT_FALSE(std::filesystem::exists(FolderPath(gone))) << gone;

  DrawLine(50, 160, 250, 160);
  EXPECT_EQ(HistoryNames(), (Names{"3.png"}));
  Close();
  EXPECT_FALSE(std::filesystem::exists(FolderPath("3.png")));
  for (const char* foreign : {"notes.txt", "99.png"}) EXPECT_TRUE(std::filesystem::exists(FolderPath(foreign))) << foreign;
}

TEST_F(PaintBoardHistory, ABoardWithoutAFolderWritesNoFile) {
  const bool rootHadOne = std::filesystem::exists("/0.png");
  Show(L"canHistory=\"1\"", false);
  XTestInput input;
  const QPoint a = OnScreen(50, 60), b = OnScreen(250, 60);
  input.Drag(a.x(), a.y(), b.x(), b.y());
  ASSERT_EVENTUALLY(CanvasPixel(150, 60) == red);
  EXPECT_TRUE(board->GetHistoryFiles().empty());
  board->Clear();
  board->RedrawNow();
  Close();
  EXPECT_EQ(std::filesystem::exists("/0.png"), rootHadOne);
}

}  // namespace
