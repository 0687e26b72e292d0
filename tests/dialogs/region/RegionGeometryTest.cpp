// The region dialog's arithmetic without a window: where the tool bar goes, what a size box's text
// makes of the selection, and the preset keys.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "dialogs/region/crop_geometry.h"
#include "dialogs/region/crop_presets.h"

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(RegionGeometry, ToolBarSitsBesideTheSelectionOnItsMonitor) {
  const RECT left{0, 0, 1920, 1080};
  const RECT right{1920, 0, 3840, 1080};
  const SIZE bar{560, 44};
  struct Case {
    const char* what;
    RECT selection;
    RECT monitor;
    int dpi;
    POINT at;
  } const cases[] = {
      {"under, right edges met, 15 px at 100 %", {384, 216, 1536, 864}, left, 100, {976, 879}},
      {"23 px at 150 %", {384, 216, 1536, 864}, left, 150, {976, 887}},
      {"19 px at 125 % (18.75, rounded)", {384, 216, 1536, 864}, left, 125, {976, 883}},
      {"near the bottom edge: inside, above the bottom", {384, 216, 1536, 1060}, left, 100, {976, 1060 - 44 - 15}},
      {"too narrow at the left edge: starts at the right edge", {0, 100, 200, 300}, left, 100, {200, 315}},
      {"and on a monitor too narrow for that: starts at the left edge", {300, 100, 400, 200}, {0, 0, 800, 600}, 100,
       {300, 215}},
      {"too narrow at the right monitor's left edge", {1930, 100, 1940, 300}, right, 100, {1940, 315}},
      {"wide enough at the right monitor's left edge", {1920, 100, 2600, 300}, right, 100, {2040, 315}},
  };
  for (const Case& c : cases) {
    const POINT at = PlaceCropToolBar(c.selection, bar, c.monitor, c.dpi);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
  }
}

TEST(RegionGeometry, ToolBarGoesByTheMonitorHoldingTheSelectionsCentre) {
  const std::map<int, RECT> monitors{{0, {0, 0, 1920, 1080}}, {1, {1920, 0, 3840, 1080}}, {2, {0, 1280, 1920, 2360}}};
  struct Case {
    const char* what;
    RECT selection;
    int current;  // the monitor the selection control names
    int monitor;
  } const cases[] = {
      {"at rest on its monitor", {384, 216, 1536, 864}, 0, 0},
      {"dragged onto the right monitor, the control still naming the left", {2304, 216, 3456, 864}, 0, 1},
      {"dragged back onto the left, the control still naming the right", {384, 216, 1536, 864}, 1, 0},
      {"across two monitors: the one holding the centre", {1500, 100, 2400, 500}, 0, 1},
      {"centre on a monitor's right edge: the next one", {1800, 100, 2040, 500}, 0, 1},
      {"centre in the gap between monitors: the control's", {100, 1000, 500, 1400}, 2, 2},
      {"centre on no monitor, a monitor the list lacks: the control's", {2000, 1500, 2400, 1900}, 7, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(CropToolBarMonitor(c.selection, monitors, c.current), c.monitor) << c.what;
  EXPECT_EQ(CropToolBarMonitor(RECT{384, 216, 1536, 864}, {}, 3), 3) << "no monitors listed";
}

TEST(RegionGeometry, SizeTextDropsSignAndPointAndLongNumbersStayOnTheScreen) {
  struct Read {
    const wchar_t* text;
    int value;
  } const reads[] = {{L"-12.5", 125}, {L"", 0}, {L"--..", 0}, {L"640", 640}, {L"999999999999", INT_MAX}};
  for (const Read& r : reads) EXPECT_EQ(ReadCropSizeText(r.text), r.value);

  const RECT screen{0, 0, 3840, 1080};
  const RECT sel{384, 216, 1536, 864};
  EXPECT_TRUE(Same(ResizeCropSelection(sel, true, 125, screen), RECT{384, 216, 509, 864}));
  EXPECT_TRUE(Same(ResizeCropSelection(sel, false, 100, screen), RECT{384, 216, 1536, 316}));
  // An edge plus INT_MAX would overflow; it stops at the screen's edge instead.
  EXPECT_TRUE(Same(ResizeCropSelection(sel, true, INT_MAX, screen), RECT{384, 216, 3840, 864}));
  EXPECT_TRUE(Same(ResizeCropSelection(sel, false, INT_MAX, screen), RECT{384, 216, 1536, 1080}));
}

TEST(RegionGeometry, PresetsAreListedByKeyAndOnlyTheirSizesFindThem) {
  std::vector<std::wstring> texts;
  for (const auto& [key, text] : GetCropPresets()) texts.push_back(text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"自定义", L"640x480(4:3)", L"960x540(16:9)", L"1280x720(16:9)",
                                              L"1024x768(4:3)", L"540x960(9:16)", L"720x1080(9:16)",
                                              L"适应当前屏幕（不录任务栏）"}));
  EXPECT_EQ(CropPresetKey(1280, 720), 47187200);
  EXPECT_EQ(CropPresetKey(720, 1080), 70779600);
  EXPECT_EQ(CropPresetKey(32767, 32767), kCropPresetWorkArea);
  EXPECT_EQ(GetCropPresets().count(CropPresetKey(1000, 1000)), 0u);
  // Sides past 16 bits wrap instead of overflowing.
  EXPECT_EQ(CropPresetKey(65536 + 640, 65536 + 480), CropPresetKey(640, 480));
  EXPECT_EQ(CropPresetWidth(47187200), 1280);
  EXPECT_EQ(CropPresetHeight(47187200), 720);
}
