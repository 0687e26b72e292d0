// The custom-area mode: the region dialog's answer becomes the monitor source's crop and the
// canvas, the recording shows that part of the monitor, and the frame window outlines it while
// recording.
#include <gtest/gtest.h>

#include <QCoreApplication>

// Qt before the X11 headers of the screen painter, whose macros clash with Qt's names.
#include "tests/modes/builders/CropViewStandIn.h"

#include "engine/sources/IRecSrcMonitor.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/CModeBuilderCrop.h"
#include "modes/builders/crop_monitor_table.h"
#include "modes/builders/task_sources.h"
#include "modes/memo/CMemoTask.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kBackground = 0x3050B0;
constexpr std::uint32_t kMarker = 0xE0D020;
// On the second monitor: the region (100, 50)-(900, 650) and a 100 x 100 marker at (300, 200) in it.
const CropChoice kSecondMonitorRegion{101, RECT{100, 50, 900, 650}, 1};

class CustomArea : public BuilderOnEngine {
 protected:
  void SetUp() override {
    BuilderOnEngine::SetUp();
    if (IsSkipped()) return;
    GetCropMonitorTable() = {{0, RECT{0, 0, 1920, 1080}}, {1, RECT{1920, 0, 3840, 1080}}};
    host_.mainWindow = main_.Make();
    ASSERT_NE(host_.mainWindow, nullptr);
    main_.ShowWindow(SW_SHOW);
  }

  static void ExpectCropAndCanvas(CModeBuilderCrop& builder, int monitor, SourceCrop crop, std::pair<int, int> canvas) {
    IRecSrcMonitor* source = GetTaskMonitorSource(builder.GetRecTask());
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetMonitor(), monitor);
    const SourceCrop c = builder.GetRecTask()->GetSourceCrop(source->GetName());
    EXPECT_EQ(c.left, crop.left);
    EXPECT_EQ(c.top, crop.top);
    EXPECT_EQ(c.right, crop.right);
    EXPECT_EQ(c.bottom, crop.bottom);
    EXPECT_EQ(builder.GetCanvasSize(), canvas);
  }

  CropViewStandIn main_;
};

TEST_F(CustomArea, ChosenRegionIsCroppedRecordedAndFramedWhileRecording) {
  ScreenPainter painter;
  painter.Fill(1920, 0, 1920, 1080, kBackground);
  painter.Fill(1920 + 400, 250, 100, 100, kMarker);
  Setting().videoResolution = -1;
  CropViewStandIn view;
  host_.makeCropView = [&] { return view.Make(); };

  CModeBuilderCrop builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  host_.cropChoice = kSecondMonitorRegion;
  host_.Clear();
  ASSERT_EQ(builder.ShowOptions(0), 101);
  EXPECT_EQ(host_.Requests(), std::vector<std::string>{"RunOptionCrop"});
  EXPECT_TRUE(main_.IsWindowVisible());
  ExpectCropAndCanvas(builder, 1, SourceCrop{100, 50, 1020, 430}, {800, 600});

  host_.Clear();
  const std::string file = Record(builder, 2000ms, [&](IRecOutput*) {
    EXPECT_TRUE(view.IsWindowVisible());
    EXPECT_EQ(view.inits, 1);
    EXPECT_EQ(builder.GetModeWindow(), view.GetHwnd());
    std::this_thread::sleep_for(2000ms);
  });
  EXPECT_TRUE(host_.Saw("CreateCropView"));
  EXPECT_TRUE(host_.Saw("SetCropViewRegion(1,1,100,50,1020,430)"));
  EXPECT_FALSE(view.IsWindowVisible());
  EXPECT_EQ(builder.GetModeWindow(), nullptr);
  EXPECT_TRUE(Eventually([&] {
    QCoreApplication::processEvents();
    return view.closes == 1;
  }));

  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file);
  EXPECT_EQ(media.width, 800);
  EXPECT_EQ(media.height, 600);
  EXPECT_TRUE(lastSpan_.Holds(media.duration));
  // The marker sits at (300, 200) of the region.
  EXPECT_TRUE(NearColor(ProbeRgb(file, 350, 250), kMarker, 40));
  EXPECT_TRUE(NearColor(ProbeRgb(file, 250, 250), kBackground, 40));
  EXPECT_TRUE(NearColor(ProbeRgb(file, 750, 550), kBackground, 40));

  // Cancelled: nothing changes, the main window comes back.
  host_.cropChoice = CropChoice{100, RECT{0, 0, 10, 10}, 0};
  EXPECT_EQ(builder.ShowOptions(0), 100);
  EXPECT_TRUE(main_.IsWindowVisible());
  ExpectCropAndCanvas(builder, 1, SourceCrop{100, 50, 1020, 430}, {800, 600});
  // The mode-options command shows no dialog.
  host_.Clear();
  EXPECT_EQ(builder.ShowOptions(1), 100);
  EXPECT_TRUE(host_.Requests().empty());
}

TEST_F(CustomArea, SavedAndLoadedKeepsMonitorCropAndCanvas) {
  CModeBuilderCrop builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  host_.cropChoice = kSecondMonitorRegion;
  ASSERT_EQ(builder.ShowOptions(0), 101);
  builder.Capture();
  pugi::xml_document file;
  ASSERT_EQ(builder.Save(file.append_child("item")), 1);
  EXPECT_EQ(file.child("item").child("mode").attribute("modeType").as_int(), 2);

  CModeBuilderCrop loaded;
  ASSERT_EQ(loaded.Load(file.child("item").child("mode")), 1);
  ASSERT_NE(loaded.GetMemoTask(), nullptr);
  ASSERT_EQ(loaded.Build(loaded.GetMemoTask()), 1);
  ExpectCropAndCanvas(loaded, 1, SourceCrop{100, 50, 1020, 430}, {800, 600});
}

}  // namespace
