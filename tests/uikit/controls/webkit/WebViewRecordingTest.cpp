// The web engine and the recording engine in one process: with a page shown, a recording of the
// screen still decodes, and shows the page.
#include <gtest/gtest.h>

#include <QWidget>
#include <QtTest/QTest>
#include <cstdint>

#include "engine/output/IRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "foundation/text/text_convert.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/media/support/TempFolder.h"
#include "tests/engine/output/fixture/RecallLog.h"
#include "tests/engine/output/fixture/recording.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

constexpr int kRecordMs = 2000;
constexpr std::uint32_t kScreen = 0x2050A0;
constexpr std::uint32_t kBox = 0xFF0000;
// The host's place: right of and below the scene's overlay on the monitor's top-left quarter.
constexpr int kHostX = 1000;
constexpr int kHostY = 600;
// The screen is recorded at a sixth of its size.
constexpr int kScreenToCanvas = 1920 / 320;

class WebViewRecordingTest : public EngineOnTestDisplay {};

TEST_F(WebViewRecordingTest, ARecordingWithAPageShownDecodesWithThePage) {
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, kScreen);
  const std::string page = ServePage(
      "recorded.html", "<html><body style='margin:0;background:#ff0000'></body></html>");
  const SOUI::CRect control(0, 0, 400, 300);
  std::unique_ptr<WebHost> host =
      MakeHost(L"url=\"" + Utf8ToWideStr(page) + L"\"", 100, control, false, SOUI::CSize(400, 300));
  ASSERT_NE(host, nullptr);
  host->GetNativeWidget()->move(kHostX, kHostY);
  ASSERT_EVENTUALLY_WITHIN(host->Has("relayout 0"), 60000);

  std::unique_ptr<CObsRecTask> task = MakeRecordedTask();
  IRecOutput* output = CObsEngine::GetInstance()->CreateOutput();
  ASSERT_NE(output, nullptr);
  RecallLog recall;
  output->recall = &recall;
  TempFolder folder;
  const std::string path = folder.File("with-page.mp4");
  ASSERT_TRUE(output->SetConfig(FileConfig(path)));
  ASSERT_TRUE(output->Start());
  ASSERT_TRUE(recall.WaitFor("OnStart"));
  // The page's event loop runs on while the screen is recorded.
  QTest::qWait(kRecordMs);
  ASSERT_TRUE(output->Stop(false));
  ASSERT_TRUE(recall.WaitFor("OnFileFinished"));
  CObsEngine::GetInstance()->DestroyOutput(&output);
  task.reset();

  const MediaCheck media = CheckMedia(path);
  ASSERT_TRUE(media.opened);
  EXPECT_EQ(media.decodeErrors, 0);
  EXPECT_GT(media.videoFrames, 10);
  const int pageX = (kHostX + control.Width() / 2) / kScreenToCanvas;
  const int pageY = (kHostY + control.Height() / 2) / kScreenToCanvas;
  const auto frames = FrameColours(path, {{pageX, pageY}, {300, 20}});
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(NearColor(frames.back()[0], kBox, 40)) << std::hex << frames.back()[0];
  EXPECT_TRUE(NearColor(frames.back()[1], kScreen, 40)) << std::hex << frames.back()[1];
  host->DestroyWindow();
}

}  // namespace
