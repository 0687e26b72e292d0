#pragma once
// The program's main window on the right-hand monitor, compared with golden grabs kept under
// tests/. The left-hand monitor, which the full-screen mode records, is covered with one known
// colour, so the preview shows that colour and not the window itself.
//
// The grabs are compared pixel by pixel with a small tolerance for anti-aliasing; the size text
// is left out where asked (it shows the free space of the disk). To draw the golden grabs anew
// after a wanted change of the window's look, run the tests with VELMARIS_REGENERATE_GOLDEN=1,
// look at the files they write, and commit them:
//   VELMARIS_REGENERATE_GOLDEN=1 ctest -R 'LookTest' (with the test services started)
#include <functional>
#include <memory>

#include "tests/app/startup/program/program_fixture.h"
#include "tests/support/XTestInput.h"

namespace program_test {

// The pages start under the caption, its rule and the record bar; the page buttons (120 wide, 40
// high) are left of them.
inline constexpr int kPagesTop = 41 + 70;
inline constexpr int kPageButtonsWidth = 120;
inline constexpr int kPageButtonHeight = 40;

// The size text, in window coordinates: left of the separator and the clock.
bool InSizeText(int x, int y, int width);

class LookTest : public ProgramTest {
 protected:
  // Starts the program (with these settings) and moves its drawn main window onto the right-hand
  // monitor, the left-hand one painted.
  void StartOnTheRightMonitor(const char* settings = nullptr);
  // Paints the left-hand monitor in another colour (0xRRGGBB), which the preview then shows.
  void RepaintTheLeftMonitor(unsigned long colour);
  // The screen in `area` against the golden grab of that name, the pixels `counted` says (all
  // without it); with VELMARIS_REGENERATE_GOLDEN set, the golden grab is written once the screen
  // has settled and `ready` holds.
  void ExpectGolden(const RECT& area, const char* name, const std::function<bool(int, int)>& counted = {},
                    const std::function<bool()>& ready = {});
  // The main window but its size text.
  std::function<bool(int, int)> AllButTheSizeText() const;

  XTestInput input_;
  HWND& main_ = run_.main;
  RECT& rc_ = run_.rc;

 private:
  class PaintedMonitor;
  std::shared_ptr<PaintedMonitor> painted_;
};

}  // namespace program_test
