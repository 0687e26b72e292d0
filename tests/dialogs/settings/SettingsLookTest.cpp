// The settings dialog's five pages as a person sees them: each against its golden grab, and no
// text of the dialog wider than the room its control gives it.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "tests/dialogs/settings/settings_fixture.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/look_check.h"

namespace {

using SOUI::SDlgOptionApp;
using SettingsLook = SettingsDialog;

constexpr int kShadow = 7;  // the dialog's root margin

TEST_F(SettingsLook, EachPageLooksAsItsGoldenGrabAndNoTextIsCut) {
  // A fixed output folder longer than its field: the grab shows it from its start.
  Start([](CFileSetting& s) { s.outDir = L"/home/user/Videos/Screen recordings/Velmaris(联运版)"; });
  const struct {
    const wchar_t* button;
    const char* grab;
  } pages[] = {{L"btn_output", "settings_output"},
               {L"btn_audio", "settings_audio"},
               {L"btn_video", "settings_video"},
               {L"btn_hotkey", "settings_hotkey"},
               {L"btn_more", "settings_more"}};
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    EXPECT_EQ(ui_test::CutTexts(dlg.GetRoot()).join(u'\n').toStdString(), "");
    QImage shown;  // the page before
    for (const auto& page : pages) {
      Click(dlg, page.button);
      input_.MovePointer(0, 0);
      // Nothing hovered: on a busy machine the dialog learns late that the pointer left it, and a
      // grab that did not change for a moment still showed a drop-down's arrow lit.
      EXPECT_TRUE(VELMARIS_WAIT_FOR(!dlg.GetNativeWidget()->underMouse(), 30000)) << "the pointer never left";
      // A busy machine takes the click later than a settled grab would wait: the page must change.
      const RECT rect = ui_test::ScreenRect(dlg, kShadow);
      if (!shown.isNull()) EXPECT_TRUE(VELMARIS_WAIT_FOR(GrabScreen(rect) != shown, 30000)) << page.grab;
      const QImage grab = ui_test::SettledGrab(rect);
      shown = grab;
      EXPECT_TRUE(MatchesGolden(grab, std::string(SETTINGS_GOLDEN_DIR "/") + page.grab + ".png", page.grab));
    }
  }));
}

}  // namespace
