// The frame round a custom area: its band at each scale, its place for crop insets, and a drag of
// it held to its monitor, with the crop that follows.
#include <gtest/gtest.h>

#include "ui/cropview/crop_frame_geometry.h"

using namespace SOUI;

namespace {

const RECT kSecondMonitor{1920, 0, 3840, 1080};

TEST(CropFrameGeometry, BandIsFivePixelsScaledWithHalvesUp) {
  const struct {
    int scale, band;
  } cases[] = {{100, 5}, {125, 6}, {150, 8}, {175, 9}, {200, 10}};
  for (const auto& c : cases) EXPECT_EQ(CropBand(c.scale), c.band) << c.scale;
}

TEST(CropFrameGeometry, FrameSurroundsTheAreaTheInsetsLeaveByTheBand) {
  // (100, 50)-(900, 650) of the second monitor.
  const SourceCrop insets{100, 50, 1920 - 900, 1080 - 650};
  EXPECT_EQ(CropFrameRect(kSecondMonitor, insets, 5), CRect(2015, 45, 2825, 655));
  EXPECT_EQ(CropFrameRect(kSecondMonitor, insets, 8), CRect(2012, 42, 2828, 658));
}

TEST(CropFrameGeometry, DragIsHeldToTheMonitorGrownByTheBandAndGivesTheCropOfWhatItSurrounds) {
  const struct {
    const char* what;
    CRect proposed;
    int band;
    CRect frame;
    SourceCrop insets;
  } cases[] = {
      {"inside", CRect(2100, 100, 2910, 710), 5, CRect(2100, 100, 2910, 710), {185, 105, 935, 375}},
      {"past the left edge", CRect(1800, 100, 2610, 710), 5, CRect(1915, 100, 2725, 710), {0, 105, 1120, 375}},
      {"past the top edge", CRect(2100, -300, 2910, 310), 5, CRect(2100, -5, 2910, 605), {185, 0, 935, 480}},
      {"past the right edge", CRect(3500, 100, 4310, 710), 5, CRect(3035, 100, 3845, 710), {1120, 105, 0, 375}},
      {"past the bottom edge", CRect(2100, 900, 2910, 1510), 5, CRect(2100, 475, 2910, 1085), {185, 480, 935, 0}},
      {"past the left edge at 150 %", CRect(1800, 100, 2616, 716), 8, CRect(1912, 100, 2728, 716),
       {0, 108, 1120, 372}},
      {"past the bottom edge at 150 %", CRect(2100, 900, 2916, 1516), 8, CRect(2100, 472, 2916, 1088),
       {188, 480, 932, 0}},
      {"exactly the monitor grown by the band", CRect(1915, -5, 3845, 1085), 5, CRect(1915, -5, 3845, 1085),
       {0, 0, 0, 0}},
      {"wider than the monitor: snaps to it", CRect(1800, 100, 3900, 300), 5, CRect(kSecondMonitor), {5, 5, 5, 5}},
      {"taller than the monitor: snaps to it", CRect(2000, -100, 2100, 1200), 8, CRect(kSecondMonitor),
       {8, 8, 8, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CropMove move = MoveCropFrame(c.proposed, kSecondMonitor, c.band);
    EXPECT_EQ(move.frame, c.frame);
    EXPECT_EQ(move.insets.left, c.insets.left);
    EXPECT_EQ(move.insets.top, c.insets.top);
    EXPECT_EQ(move.insets.right, c.insets.right);
    EXPECT_EQ(move.insets.bottom, c.insets.bottom);
    // The frame placed again for that crop is where the drag left it: no drift from move to move.
    EXPECT_EQ(CropFrameRect(kSecondMonitor, move.insets, c.band), move.frame);
  }
}

TEST(CropFrameGeometry, PiecesAreThickEndsAndAThinMiddleOnEachSide) {
  const auto pieces = CropFramePieces(CSize(810, 610), 5);
  // Top: 2/14 of 810 is 115.
  EXPECT_EQ(pieces[0], CRect(0, 0, 115, 5));
  EXPECT_EQ(pieces[1], CRect(115, 2, 695, 3));
  EXPECT_EQ(pieces[2], CRect(695, 0, 810, 5));
  // Right: 2/14 of 610 is 87.
  EXPECT_EQ(pieces[3], CRect(805, 0, 810, 87));
  EXPECT_EQ(pieces[4], CRect(807, 87, 808, 523));
  EXPECT_EQ(pieces[5], CRect(805, 523, 810, 610));
  EXPECT_EQ(pieces[6], CRect(0, 605, 115, 610));
  EXPECT_EQ(pieces[11], CRect(0, 523, 5, 610));
}

}  // namespace
