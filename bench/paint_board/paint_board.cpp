// Draws free-hand strokes on a 1920 × 1080 drawing board with history on and prints the time of
// each mouse move (the canvas copied and the stroke so far drawn over it, then shown) and of each
// commit (the stroke drawn into the canvas and the canvas written as a PNG snapshot).
//
// Usage: paint_board [strokes] [moves per stroke]   (QT_QPA_PLATFORM=offscreen without a display)
#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/support/bench_measure.h"
#include "bench/support/memory_layout.h"
#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/messages.h"
#include "ui/paint/SPaintBoard.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

LPARAM At(int x, int y) { return SOUI::MAKELPARAM(x, y); }

// A wavy stroke across the board; each stroke a little lower than the one before.
SOUI::CPoint StrokePoint(int stroke, int move, int moves) {
  const double t = static_cast<double>(move) / moves;
  return SOUI::CPoint(100 + static_cast<int>(t * (kWidth - 200)),
                      100 + stroke * 40 % (kHeight - 300) + static_cast<int>(80 * std::sin(t * 12)));
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  const int strokes = argc > 1 ? std::atoi(argv[1]) : 10;
  const int moves = argc > 2 ? std::atoi(argv[2]) : 200;

  auto* factory = new SOUI::IRenderFactory;
  SOUI::SApplication app(factory, nullptr);
  factory->Release();
  SOUI::RegisterPaintBoard(&app);
  app.AddResProvider(std::make_shared<bench::MemoryLayout>(
      "<SOUI title=\"bench\" width=\"1920\" height=\"1080\"><root>"
      "<paintBoard name=\"pb\" pos=\"0,0,-0,-0\" canHistory=\"1\" penType=\"free\" penWidth=\"4\"/></root></SOUI>"));
  QTemporaryDir folder;

  auto host = std::make_unique<SOUI::SHostWnd>(L"LAYOUT:bench");
  host->Create(nullptr);
  auto* board = host->FindChildByName2<SOUI::SPaintBoard>(L"pb");
  if (!board) {
    std::fprintf(stderr, "no board in the layout\n");
    return 1;
  }
  board->SetHistoryFolder(folder.path().toStdWString());
  host->ShowWindow(SW_SHOWNOACTIVATE);
  host->UpdateLayout();
  // The first paint makes the canvas once the window is on the screen.
  for (int i = 0; i < 500 && !board->GetCanvas(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  if (!board->GetCanvas()) {
    std::fprintf(stderr, "the board was never painted\n");
    return 1;
  }

  std::printf("paint_board: %d × %d board, %d free-hand strokes of %d moves\n", kWidth, kHeight, strokes, moves);
  double moveMs = 0, lastMovesMs = 0, commitMs = 0;
  const int lastMoves = std::max(1, moves / 10);
  for (int s = 0; s < strokes; ++s) {
    const SOUI::CPoint start = StrokePoint(s, 0, moves);
    board->SSendMessage(WM_LBUTTONDOWN, 0, At(start.x, start.y));
    for (int m = 1; m <= moves; ++m) {
      const SOUI::CPoint p = StrokePoint(s, m, moves);
      const auto t = std::chrono::steady_clock::now();
      board->SSendMessage(WM_MOUSEMOVE, 0, At(p.x, p.y));
      board->RedrawNow();
      const double ms = bench::MsSince(t);
      moveMs += ms;
      if (m > moves - lastMoves) lastMovesMs += ms;
    }
    const SOUI::CPoint end = StrokePoint(s, moves, moves);
    const auto t = std::chrono::steady_clock::now();
    board->SSendMessage(WM_LBUTTONUP, 0, At(end.x, end.y));
    board->RedrawNow();
    commitMs += bench::MsSince(t);
  }
  if (board->GetHistoryFiles().size() != static_cast<size_t>(strokes) + 2) {
    std::fprintf(stderr, "expected %d snapshots, found %zu\n", strokes + 2, board->GetHistoryFiles().size());
    return 1;
  }
  const auto snapshot = std::filesystem::file_size(board->GetHistoryFiles().back());
  std::printf("per mouse move:            %8.2f ms (canvas copy, stroke so far, shown)\n", moveMs / (strokes * moves));
  std::printf("per move, last %3d moves:  %8.2f ms (the longest strokes)\n", lastMoves, lastMovesMs / (strokes * lastMoves));
  std::printf("per commit with snapshot:  %8.2f ms (stroke into the canvas, PNG written)\n", commitMs / strokes);
  std::printf("last snapshot:             %8.1f KiB\n", snapshot / 1024.0);
  host->DestroyWindow();
  return 0;
}
