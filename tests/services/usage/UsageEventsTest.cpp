#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/filelist/FileListItem.h"
#include "app/presets/ResolutionPreset.h"
#include "app/settings/CFileSetting.h"
#include "services/client/CServiceClient.h"
#include "services/usage/CCodeData.h"
#include "services/usage/UsageTrigger.h"
#include "services/usage/usage_events.h"
#include "services/usage/usage_params.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

// The real client's texts, with the events noted instead of posted.
class NotingClient : public CServiceClient {
 public:
  explicit NotingClient(bool usageOn) : CServiceClient(ServiceConfig{}), usageOn_(usageOn) {
    SetServiceClient(this);
  }
  ~NotingClient() override { SetServiceClient(nullptr); }
  bool IsUsageReportEnabled() override { return usageOn_; }
  void SendUsageEvent(const std::wstring& name, const std::wstring& json) override { sent.emplace_back(name, json); }

  std::vector<std::pair<std::wstring, std::wstring>> sent;

 private:
  bool usageOn_;
};

class UsageEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    setting_.videoFormat.name = L"MP4";
    setting_.videoQuality.id = L"fhd";
    setting_.videoFps = 25;
    setting_.audioSampleRate = 44100;
    setting_.audioQuality = 128;
    setting_.monitorCompatible = 1;
    setting_.hardwareEncoding = 0;
    setting_.watermarkOn = 1;
    item_.time = L"00:01:05";
  }

  ScratchHome home_;
  CFileSetting setting_;
  FileListItem item_;
};

// The event of a finished recording with the texts that vary between the cases put in.
std::wstring RecordingEvent(const std::wstring& resolution, const std::wstring& custom, const std::wstring& mode,
                            const std::wstring& watermark) {
  return L"{\"button\":\"\",\"ext_data\":{\"audio_quality\":\"128.000000kbps\",\"coding_acceleration\":\"0\","
         L"\"compatibility_mode\":\"1\",\"custom_resolution\":\"" + custom + L"\",\"frame_rate\":\"25fps\","
         L"\"function_module\":\"" + mode + L"\",\"output_format\":\"mp4\",\"recording_time\":\"00:01:05\","
         L"\"sampling_rate\":\"44100Hz\",\"video_quality\":\"fhd\",\"video_resolution\":\"" + resolution +
         L"\",\"watermark\":\"" + watermark + L"\"},\"type\":\"process\",\"window\":\"\"}";
}

TEST_F(UsageEvents, ARecordingsEventNamesItsModeSizeAndWatermarksInNameOrder) {
  const struct {
    int modeType;
    int resolution;  // the settings' preset number
    WtmrkCounts wtmrks;
    std::wstring expected;
  } cases[] = {
      {0, -1, {}, RecordingEvent(L"self_adaptation", L"1920x1080", L"full_screen", L"time(0)、pic(0)、text(0)")},
      {1, 0, {}, RecordingEvent(L"1/2self_adaptation", L"960x540", L"application_window", L"time(0)、pic(0)、text(0)")},
      {2, 3, {}, RecordingEvent(L"800x600", L"", L"custom_area", L"time(0)、pic(0)、text(0)")},
      {3, -1, {1, 2, 3}, RecordingEvent(L"self_adaptation", L"1920x1080", L"camera", L"time(1)、pic(2)、text(3)")},
      {4, -1, {}, RecordingEvent(L"self_adaptation", L"1920x1080", L"other", L"time(0)、pic(0)、text(0)")},
      {5, -1, {}, RecordingEvent(L"self_adaptation", L"1920x1080", L"multiple_screen", L"time(0)、pic(0)、text(0)")},
      {6, -1, {}, RecordingEvent(L"self_adaptation", L"1920x1080", L"sound", L"time(0)、pic(0)、text(0)")},
  };
  NotingClient client(true);
  for (const auto& c : cases) {
    setting_.videoResolution = c.resolution;
    CCodeData event;
    event.ExtData() = UsageEventParams(item_, setting_, RecordingShape{c.modeType, 1920, 1080, c.wtmrks});
    ReportUsageEvent(L"1", event);
    ASSERT_FALSE(client.sent.empty());
    EXPECT_EQ(client.sent.back().first, L"1");
    EXPECT_EQ(client.sent.back().second, c.expected) << "mode " << c.modeType;
  }
}

TEST_F(UsageEvents, ScaledSizesRoundToWholePixels) {
  ResolutionPreset half{0, 0.5f, 0, 0, L"", L"1/2self_adaptation"};
  EXPECT_EQ(ResolutionUsageText(half, 1366, 767), L"683x384");
  EXPECT_EQ(ResolutionUsageText(half, 1, 3), L"1x2");
}

TEST_F(UsageEvents, WatermarksSwitchedOffCountNothingAndNoBuilderCountsNothing) {
  setting_.watermarkOn = 0;
  const RecordingShape shape = ShapeOfRecording(nullptr, setting_);
  EXPECT_EQ(FormatWtmrkCounts(shape.wtmrks), L"time(0)、pic(0)、text(0)");
  EXPECT_EQ(ModeTypeToUsageName(shape.modeType), L"other");
}

TEST_F(UsageEvents, WithUsageReportsOffNothingIsSent) {
  NotingClient client(false);
  ReportRecordingUsage(item_, nullptr, setting_);
  ReportWebPageLoadFail(L"https://service.example/");
  EXPECT_TRUE(client.sent.empty());
}

TEST_F(UsageEvents, APageThatFailedToLoadGoesAsTheBase64OfItsUtf8Address) {
  NotingClient client(true);
  ReportWebPageLoadFail(L"https://录屏.example/页面?u=张&x=1");
  ASSERT_EQ(client.sent.size(), 1u);
  EXPECT_EQ(client.sent[0].first, L"3");
  EXPECT_EQ(client.sent[0].second,
            L"{\"button\":\"\",\"ext_data\":{\"describe\":\"load_web_page_fail\","
            L"\"url\":\"aHR0cHM6Ly/lvZXlsY8uZXhhbXBsZS/pobXpnaI/dT3lvKAmeD0x\"},\"type\":\"process\",\"window\":\"\"}");
}

TEST_F(UsageEvents, ACommentLogGoesUnderItsTypeAndGetsTheMainWindowOnlyWithTheFlag) {
  const struct {
    std::wstring json;
    bool fill;
    std::wstring content;  // empty: nothing sent
  } cases[] = {
      {L"{\"log_type\":\"feedback\",\"log_content\":{\"window\":\"\",\"text\":\"好\"}}", true,
       L"{\"text\":\"好\",\"window\":\"MainWnd\"}"},
      {L"{\"log_type\":\"feedback\",\"log_content\":{\"text\":\"好\"}}", true, L"{\"text\":\"好\",\"window\":\"MainWnd\"}"},
      {L"{\"log_type\":\"feedback\",\"log_content\":{\"window\":\"\",\"text\":\"好\"}}", false,
       L"{\"text\":\"好\",\"window\":\"\"}"},
      {L"{\"log_type\":\"feedback\",\"log_content\":{\"window\":\"SDlgOptionApp\"}}", true,
       L"{\"window\":\"SDlgOptionApp\"}"},
      {L"{\"log_type\":\"feedback\",", true, L""},
  };
  for (const auto& c : cases) {
    NotingClient client(true);
    UploadCommentLog(c.json, c.fill);
    if (c.content.empty()) {
      EXPECT_TRUE(client.sent.empty()) << c.json;
      continue;
    }
    ASSERT_EQ(client.sent.size(), 1u) << c.json;
    EXPECT_EQ(client.sent[0].first, L"feedback");
    EXPECT_EQ(client.sent[0].second, c.content) << c.json;
  }
}

TEST(UsageTriggerTexts, StartAsOtherAndTitle) {
  EXPECT_EQ(UsageTrigger::Instance().Get(L"function_module"), L"other");
  EXPECT_EQ(UsageTrigger::Instance().Get(L"trigger_position"), L"title");
}

}  // namespace
