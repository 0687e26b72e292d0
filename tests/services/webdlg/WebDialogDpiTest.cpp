// A DPI change while the error page shows keeps the error page, at the new scale, and the rounded
// card shows nothing dark past its edge there. Run again in a second process on Qt's offscreen
// platform with a 96-DPI and a 144-DPI screen side by side.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "services/webdlg/wke_dlg_sizes.h"
#include "uikit/controls/webkit/SWkeWebkit.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/bound_child.h"
#include "tests/support/qt_eventually.h"

using namespace webdlg_test;

namespace {

constexpr char kOnTwoScreens[] = "VELMARIS_WEBDLG_TWO_SCREENS";
constexpr int kDenseLeft = 1920;

// This test alone, again, on the two screens; its exit code.
int RunOnTwoScreens() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
  env.push_back(std::string("QT_QPA_PLATFORM=offscreen:configfile=") + VELMARIS_TWO_SCREENS);
  env.push_back(std::string(kOnTwoScreens) + "=1");
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
                       "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  char* argv[] = {self.data(), filter.data(), nullptr};
  const pid_t pid = SpawnBoundChild(argv, envp.data());
  int status = -1;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Without a compositing manager a translucent window shows, unblended, every pixel it paints at
// least half opaque. Around the rounded card (the ring of its shadow, and its corners, which the
// card's own curve leaves clear) no such pixel may show dark: at 150 % the shadow's picture once
// showed a dark line along an edge and dark points at the corners.
void ExpectNothingDarkPastTheRoundedCard(NotingDialog& d) {
  d.UpdateLayout();
  // The X server shows the stored values: colours already multiplied by their opacity.
  const QImage picture = d.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const SOUI::CRect card = d.FindChildByName(L"wnd_root")->GetWindowRect();
  // The corners of the card as far as its curve (6 design pixels) reaches, and a pixel more.
  const int corner = 6 * 150 / 100 + 1;
  auto nearACorner = [&](int x, int y) {
    const bool left = x < card.left + corner, right = x >= card.right - corner;
    const bool top = y < card.top + corner, bottom = y >= card.bottom - corner;
    return (left || right) && (top || bottom);
  };
  std::vector<std::string> dark;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const bool outside = !card.PtInRect(SOUI::CPoint(x, y));
      if (!outside && !nearACorner(x, y)) continue;
      const QRgb shown = picture.pixel(x, y);
      if (qAlpha(shown) < 128 || std::min({qRed(shown), qGreen(shown), qBlue(shown)}) >= 0x80) continue;
      dark.push_back(std::to_string(x) + "," + std::to_string(y) + ": " +
                     QColor::fromRgba(shown).name(QColor::HexArgb).toStdString());
    }
  }
  EXPECT_TRUE(dark.empty()) << dark.size() << " dark pixels shown, the first " << ::testing::PrintToString(
      std::vector<std::string>(dark.begin(), dark.begin() + std::min<size_t>(dark.size(), 8)));
}

TEST_F(WebDialogTest, ADpiChangeKeepsTheErrorPageAtTheNewScaleWithNothingDarkPastItsRoundedEdge) {
  if (!std::getenv(kOnTwoScreens)) {
    EXPECT_EQ(RunOnTwoScreens(), 0);
    return;
  }
  UseServices("");
  NotingDialog dlg;
  dlg.SetKind(kOtherKind);
  Run(dlg, [&](NotingDialog& d, XTestInput&) {
    ASSERT_EVENTUALLY_WITHIN(ErrorPage(d)->IsVisible(), kPageMs);
    ASSERT_EQ(d.GetScale(), 100);
    // The parent goes first: the error page centres over it.
    const SOUI::CRect parent = Parent()->GetWindowRect();
    Parent()->SetWindowPos(nullptr, kDenseLeft + 100, 100, parent.Width(), parent.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    const SOUI::CRect before = d.GetWindowRect();
    d.SetWindowPos(nullptr, kDenseLeft + 100, 100, before.Width(), before.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_EVENTUALLY_WITHIN(d.GetScale() == 150, kPageMs);
    EXPECT_TRUE(ErrorPage(d)->IsVisible());
    EXPECT_FALSE(WebView(d)->IsVisible());
    EXPECT_EQ(d.GetWindowRect().Size(), WindowSizeFor(d, kWkeDlgErrorSize));
    ExpectNothingDarkPastTheRoundedCard(d);
    d.EndDialog(0);
  });
}

}  // namespace
