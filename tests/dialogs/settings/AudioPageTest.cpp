// The audio page of the settings dialog as a person uses it: its first look, the click sound's
// group, the volume and the device chosen, two devices of one description, and the desktop's
// sound settings started on their output and input pages.
#include <gtest/gtest.h>

#include <QTest>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/enum/audio_device_list.h"
#include "platform/kit/host/SNativeWnd.h"
#include "tests/dialogs/settings/settings_fixture.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/controls/sliderex/SSliderBarEx.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

namespace {

using SOUI::SComboBoxEx;
using SOUI::SDlgOptionApp;

constexpr wchar_t kSystemDefault[] = L"系统默认";
constexpr char kTwinDescription[] = "Twin";

// Runs a command and gives what it printed.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// Two more sinks of the test's sound server with one description, as two identical devices.
class TwinSinks {
 public:
  TwinSinks() {
    for (const char* name : {"twin_a", "twin_b"})
      modules_.push_back(Output(std::string("pactl load-module module-null-sink sink_name=") + name +
                                " sink_properties=device.description=" + kTwinDescription));
  }
  ~TwinSinks() {
    for (const std::string& module : modules_)
      if (!module.empty()) std::system(("pactl unload-module " + module).c_str());
  }

 private:
  std::vector<std::string> modules_;
};

// A stand-in for the desktop's sound settings on PATH that notes its arguments, a line a start.
class SoundPanelStandIn {
 public:
  explicit SoundPanelStandIn(const std::filesystem::path& folder) : log_(folder / "pavucontrol.log") {
    std::filesystem::create_directories(folder / "bin");
    const auto script = folder / "bin" / "pavucontrol";
    std::ofstream(script) << "#!/bin/sh\necho \"$@\" >> '" << log_.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    path_ = std::getenv("PATH");
    setenv("PATH", ((folder / "bin").string() + ":" + path_).c_str(), 1);
  }
  ~SoundPanelStandIn() { setenv("PATH", path_.c_str(), 1); }
  std::vector<std::string> Starts() const {
    std::vector<std::string> lines;
    std::ifstream in(log_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path log_;
  std::string path_;
};

std::wstring SelectedText(SComboBoxEx* box) {
  const int sel = box->GetCurSel();
  return sel >= 0 ? box->GetLBText(sel) : L"(none)";
}

// A click on the slider's rail (which gives it the focus), then the arrow keys to `value`.
bool MoveSliderTo(SOUI::SSliderBarEx* slider, int value) {
  ClickControl(slider);
  if (!VELMARIS_WAIT_FOR(slider->IsFocused(), 2000)) return false;
  XTestInput input;
  for (int steps = 0; steps < 100 && slider->GetValue() != value; ++steps) {
    const int before = slider->GetValue();
    input.Key(before > value ? XK_Left : XK_Right);
    if (!VELMARIS_WAIT_FOR(slider->GetValue() != before, 2000)) return false;
  }
  return slider->GetValue() == value;
}

// The name the device lists give the test's own sink.
std::wstring TestSinkName() {
  const char* sink = std::getenv("VELMARIS_TEST_SINK");
  if (!sink) return {};
  const std::wstring id = QString::fromUtf8(sink).toStdWString();
  for (const auto& [name, deviceId] : GetAudioDeviceList(true))
    if (deviceId.find(id) != std::wstring::npos) return name;
  return {};
}

using AudioPage = SettingsDialog;

TEST_F(AudioPage, FirstLookClickSoundVolumeDeviceAndTwinDevicesAreStoredAsShown) {
  TwinSinks twins;
  Start();
  const std::wstring testSink = TestSinkName();
  ASSERT_FALSE(testSink.empty()) << "the test sink is not listed";
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    auto* system = dlg.FindChildByName2<SComboBoxEx>(L"cbx_system_voice_dev");
    auto* microphone = dlg.FindChildByName2<SComboBoxEx>(L"cbx_microphone_dev");
    auto* clickSound = dlg.FindChildByName(L"chk_click_sound");
    auto* group = dlg.FindChildByName(L"wnd_click_sound_volume");
    auto* volume = dlg.FindChildByName2<SOUI::SSliderBarEx>(L"sdr_volume_click_sound");
    ASSERT_TRUE(system && microphone && clickSound && group && volume);
    EXPECT_EQ(SelectedText(system), kSystemDefault);
    EXPECT_EQ(SelectedText(microphone), kSystemDefault);
    EXPECT_FALSE(clickSound->IsChecked());
    EXPECT_FALSE(group->IsVisible(TRUE));
    EXPECT_EQ(volume->GetValue(), 100);
    const std::wstring twin = QString(kTwinDescription).toStdWString();
    EXPECT_GE(IndexOf(system, twin), 0);
    EXPECT_GE(IndexOf(system, twin + L" (2)"), 0) << "the second of two equal devices is missing";

    ClickOnPage(dlg, L"btn_audio", L"chk_click_sound");
    ASSERT_EVENTUALLY(group->IsVisible(TRUE));
    ASSERT_TRUE(MoveSliderTo(volume, 30)) << volume->GetValue();
    ASSERT_TRUE(PickComboItem(system, IndexOf(system, testSink)));
    ASSERT_EVENTUALLY(SelectedText(system) == testSink);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  }));
  std::setlocale(LC_NUMERIC, numeric.c_str());
  EXPECT_EQ(Stored(L"param", L"click_sound_enable"), L"1");
  EXPECT_EQ(Stored(L"param", L"click_sound_volume"), L"0.300000");
  EXPECT_EQ(Stored(L"param", L"audio_dev_system"), testSink);
  EXPECT_EQ(Stored(L"param", L"audio_dev_microphone"), kSystemDefault);
}

TEST_F(AudioPage, SystemSettingsButtonsStartTheSoundPanelOnItsOutputAndInputPages) {
  SoundPanelStandIn panel(home_.Root() / "panel");
  Start();
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    ClickOnPage(dlg, L"btn_audio", L"btn_open_audio_board_system");
    ASSERT_EVENTUALLY(panel.Starts().size() == 1);
    Click(dlg, L"btn_open_audio_board_mcphn");
    ASSERT_EVENTUALLY(panel.Starts().size() == 2);
  }));
  EXPECT_EQ(panel.Starts(), (std::vector<std::string>{"--tab=3", "--tab=4"}));
}

}  // namespace
