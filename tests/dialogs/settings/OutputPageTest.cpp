// The output page as a person uses it: an audio format change keeps the nearest sample rate and
// quality the new format offers, a chosen folder gets the program's folder inside it, and a new
// frame rate resets the engine's video at once, so that the next recording runs at it.
#include <gtest/gtest.h>
#include <obs.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/presets/output_presets.h"
#include "dialogs/settings/audio_format_choice.h"
#include "engine/output/IRecOutput.h"
#include "tests/dialogs/settings/settings_fixture.h"
#include "platform/kit/lang/toolkit_translations.h"
#include "tests/platform/kit/dialogs/file_dialog_texts.h"
#include "tests/platform/kit/dialogs/when_file_dialog_open.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

namespace {

using SOUI::SComboBoxEx;
using SOUI::SDlgOptionApp;

// Counts libobs's video resets by the line it logs for each, passing every line on.
class VideoResetCounter {
 public:
  VideoResetCounter() {
    base_get_log_handler(&next_, &nextParam_);
    base_set_log_handler(&VideoResetCounter::Log, this);
  }
  ~VideoResetCounter() { base_set_log_handler(next_, nextParam_); }
  int Count() const { return count_; }

 private:
  static void Log(int level, const char* format, va_list args, void* self) {
    auto* counter = static_cast<VideoResetCounter*>(self);
    if (std::strstr(format, "video settings reset")) ++counter->count_;
    if (counter->next_) counter->next_(level, format, args, counter->nextParam_);
  }

  log_handler_t next_ = nullptr;
  void* nextParam_ = nullptr;
  int count_ = 0;
};

// Opens the box on the output page and clicks its item of that text.
void Pick(SDlgOptionApp& dlg, const wchar_t* name, const std::wstring& text) {
  auto* box = dlg.FindChildByName2<SComboBoxEx>(name);
  ASSERT_NE(box, nullptr);
  const int index = IndexOf(box, text);
  ASSERT_GE(index, 0) << QString::fromStdWString(text).toStdString();
  ASSERT_TRUE(PickComboItem(box, index));
  ASSERT_EVENTUALLY(box->GetCurSel() == index);
}

std::wstring Shown(SDlgOptionApp& dlg, const wchar_t* name) {
  auto* box = dlg.FindChildByName2<SComboBoxEx>(name);
  const int sel = box ? box->GetCurSel() : -1;
  return sel >= 0 ? box->GetLBText(sel) : L"(none)";
}

TEST(AudioFormatChoice, TheNearestRateAndQualityFromAboveOrTheLargest) {
  const struct {
    std::vector<int> rates;
    int previous;
    int kept;
  } rates[] = {
      {{8000, 11025, 16000, 22050}, 44100, 22050},  // all below: the largest
      {{48000, 96000}, 44100, 48000},               // the first not below
      {{8000, 44100, 48000}, 44100, 44100},
      {{}, 44100, 44100},  // no list: unchanged
  };
  for (const auto& c : rates) EXPECT_EQ(ChooseSampleRate(c.rates, c.previous), c.kept) << c.previous;

  const std::vector<OutputPresetOption> mp3 = {{0, L"8kbps", 8}, {0, L"128kbps", 128}, {0, L"320kbps", 320}};
  const std::vector<OutputPresetOption> wav = {{1, L"无可设置选项", 0}};
  EXPECT_EQ(ChooseAudioQuality(mp3, 100), 128);
  EXPECT_EQ(ChooseAudioQuality(mp3, 400), 320);
  EXPECT_EQ(ChooseAudioQuality(wav, 320), 0);
  EXPECT_EQ(ChooseAudioQuality({}, 320), 320);
}

using OutputPage = SettingsDialog;

TEST_F(OutputPage, AudioFormatChangesKeepTheNearestRateAndQualityTheNewFormatOffers) {
  auto m4a = [](CFileSetting& s, int rate) {
    CopyOutputPreset(s.audioFormat, FindOutputPresetByName(L"M4A"));
    s.audioSampleRate = rate;
    s.audioQuality = 320;
  };
  Start([&](CFileSetting& s) { m4a(s, 96000); });
  CFileSetting& s = Controller().setting;
  std::wstring wavQuality;
  int wavOptions = 0;
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    Pick(dlg, L"cbb_formatAudio", L"MP3");
    EXPECT_EQ(s.audioSampleRate, 48000) << "MP3's largest rate";
    EXPECT_EQ(Shown(dlg, L"cbb_audio_samplerate"), L"48000");
    EXPECT_EQ(s.audioQuality, 320);
    Pick(dlg, L"cbb_formatAudio", L"WAV");
    wavOptions = dlg.FindChildByName2<SComboBoxEx>(L"cbb_qualityAudio")->GetCount();
    wavQuality = Shown(dlg, L"cbb_qualityAudio");
  }));
  EXPECT_EQ(wavOptions, 1);
  EXPECT_EQ(wavQuality, L"无可设置选项");
  EXPECT_EQ(Stored(L"param", L"audio_quality"), L"0.000000");

  m4a(s, 7350);
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) { Pick(dlg, L"cbb_formatAudio", L"MP3"); }));
  EXPECT_EQ(Stored(L"param", L"audio_samplerate"), L"8000") << "MP3's first rate not below 7350";
}

// Each audio format picked in the box, the rates the page then offers are noted; each of them,
// stored, comes back unchanged when the settings are read at the next start.
TEST_F(OutputPage, EverySampleRateOfferedForEachAudioFormatIsReadBackAtTheNextStart) {
  Start();
  struct Offer {
    std::wstring format;
    int rate;
  };
  std::vector<Offer> offers;
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    auto* formats = dlg.FindChildByName2<SComboBoxEx>(L"cbb_formatAudio");
    auto* rates = dlg.FindChildByName2<SComboBoxEx>(L"cbb_audio_samplerate");
    ASSERT_TRUE(formats && rates);
    for (int f = 0; f < formats->GetCount(); ++f) {
      // The drop-down of the last pick is gone before the next opens.
      ASSERT_EVENTUALLY(formats->GetDropDownWnd() == nullptr);
      const std::wstring format = formats->GetLBText(f);
      if (formats->GetCurSel() != f) Pick(dlg, L"cbb_formatAudio", format);
      for (int r = 0; r < rates->GetCount(); ++r) offers.push_back({format, static_cast<int>(rates->GetItemData(r))});
    }
  }));
  ASSERT_TRUE(std::any_of(offers.begin(), offers.end(), [](const Offer& o) { return o.rate == 7350; }))
      << "AAC's lowest rate is among the offers";
  CFileSetting& s = Controller().setting;
  for (const Offer& offer : offers) {
    SCOPED_TRACE(QString::fromStdWString(offer.format).toStdString() + " " + std::to_string(offer.rate));
    CopyOutputPreset(s.audioFormat, FindOutputPresetByName(offer.format));
    s.audioSampleRate = offer.rate;
    s.Save();
    const CFileSetting next;
    EXPECT_EQ(next.audioFormat.name, offer.format);
    EXPECT_EQ(next.audioSampleRate, offer.rate);
  }
}

TEST_F(OutputPage, AChosenFolderStoresTheProgramsFolderInIt) {
  Start();
  const std::filesystem::path chosen = home_.Root() / "chosen";
  std::filesystem::create_directories(chosen);
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    kit_test::WhenFileDialogOpen([&](QFileDialog* picker) {
      auto* edit = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = picker->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      ASSERT_TRUE(edit && buttons);
      edit->setText(QString::fromStdString(chosen.string()));
      buttons->button(QDialogButtonBox::Open)->click();
    });
    ClickOnPage(dlg, L"btn_output", L"btn_selectDir");
    const std::wstring expected = QString::fromStdString((chosen / "Velmaris(联运版)").string()).toStdWString();
    ASSERT_EVENTUALLY_WITHIN(Controller().setting.outDir == expected, kWaitMs);
    EXPECT_EQ(dlg.FindChildByName(L"edit_dir")->GetWindowText(), expected);
  }));
  EXPECT_EQ(Stored(L"param", L"out_dir"),
            QString::fromStdString((chosen / "Velmaris(联运版)").string()).toStdWString());
}

TEST_F(OutputPage, TheFolderPickerSpeaksChineseAndOpensInTheOutputFolderOrWhereItWillBe) {
  ASSERT_TRUE(InstallToolkitTranslations(kInterfaceLocale));
  // The program's folder in the chosen one is made by the first recording.
  const std::filesystem::path made = home_.Root() / "made" / "Velmaris(联运版)", chosen = home_.Root() / "chosen";
  std::filesystem::create_directories(made);
  std::filesystem::create_directories(chosen);
  const struct {
    std::filesystem::path outDir, opensIn;
  } cases[] = {{made, made}, {chosen / "Velmaris(联运版)", chosen}};
  Start();
  for (const auto& c : cases) {
    Controller().setting.outDir = QString::fromStdString(c.outDir.string()).toStdWString();
    QString opened;
    QStringList english{QStringLiteral("not shown")};
    ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
      kit_test::WhenFileDialogOpen([&](QFileDialog* picker) {
        opened = picker->directory().absolutePath();
        english = kit_test::UntranslatedTexts(picker);
        picker->reject();
      });
      ClickOnPage(dlg, L"btn_output", L"btn_selectDir");
      ASSERT_EVENTUALLY(!opened.isEmpty());
    }));
    EXPECT_EQ(opened.toStdString(), c.opensIn.string());
    EXPECT_TRUE(english.isEmpty()) << english.join(u'|').toStdString();
  }
}

TEST_F(OutputPage, ANewFrameRateResetsTheVideoAtOnceAndTheNextRecordingRunsAtIt) {
  Start([](CFileSetting& s) { s.videoFps = 24; });
  obs_video_info before{};
  ASSERT_TRUE(obs_get_video_info(&before));
  ASSERT_EQ(before.fps_num / before.fps_den, 10u) << "the fixture's rate";
  ASSERT_TRUE(RunSettings([&](SDlgOptionApp& dlg) {
    EXPECT_EQ(Shown(dlg, L"cbb_fps"), L"(none)") << "24 is no item";
    VideoResetCounter resets;
    Pick(dlg, L"cbb_fps", L"10fps");
    EXPECT_EQ(resets.Count(), 0) << "the rate in use resets nothing";
    Pick(dlg, L"cbb_fps", L"60fps（游戏推荐）");
    EXPECT_EQ(resets.Count(), 1);
    obs_video_info now{};
    ASSERT_TRUE(obs_get_video_info(&now));
    EXPECT_EQ(now.fps_num / now.fps_den, 60u);
  }));
  EXPECT_EQ(Stored(L"param", L"video_fps"), L"60");

  ASSERT_EQ(Controller().StartOrPause(), 1);
  ASSERT_EVENTUALLY_WITHIN(Controller().record.curOutput->HasState(IRecOutput::kStateActive), kWaitMs);
  QTest::qWait(1500);  // a recording of some length
  Controller().record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(Controller().fileList.getCount() == 1, kWaitMs);
  const MediaCheck media = CheckMedia(LastRecordedFile());
  ASSERT_TRUE(media.opened);
  EXPECT_NEAR(media.baseFps, 60, 0.5);
}

}  // namespace
