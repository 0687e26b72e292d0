#pragma once
// A shown 400 × 300 host window on the test X server whose whole client area is one drawing
// board, with a history folder of its own, and helpers that read the board's canvas and files.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "ui/paint/SPaintBoard.h"

namespace paint_test {

inline constexpr int kBoardWidth = 400;
inline constexpr int kBoardHeight = 300;
// The raw (premultiplied) canvas pixel of a clear board.
inline constexpr unsigned kBackgroundPixel = 0x01010101u;

class PaintBoardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the board with the extra XML attributes, gives it the history folder unless told not
  // to, shows the window and waits for the first canvas.
  void Show(const std::wstring& attributes, bool withFolder = true);
  // Destroys the window (and with it the board).
  void Close();

  // A board point on the root window (what XTestInput takes).
  QPoint OnScreen(int x, int y) const;
  // The raw premultiplied canvas pixel.
  unsigned CanvasPixel(int x, int y) const;
  QImage CanvasImage() const;
  // The history's file names without their folder, in order.
  std::vector<std::string> HistoryNames() const;
  std::string FolderPath(const std::string& name) const;
  // Gives the window the keyboard and the board the focus.
  void Activate();
  // Takes the window off the screen and brings it back behind the toolkit's back, as a window
  // manager does when it iconifies a window or leaves its desktop: the window stays shown for
  // the program, but paints nothing meanwhile.
  void UnmapFromOutside();
  void MapFromOutside();

  std::unique_ptr<SOUI::SHostWnd> host;
  SOUI::SPaintBoard* board = nullptr;
  QTemporaryDir folder;
};

// A kit colour as the canvas holds it when opaque.
unsigned RawOpaque(SOUI::COLORREF color);

}  // namespace paint_test
