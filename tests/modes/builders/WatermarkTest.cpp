// The shared watermark list copied into the modes' scenes, placed for each mode's canvas, kept out
// of the modes' memos, released, and recorded into real files.
#include <gtest/gtest.h>

#include <obs.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrc.h"
#include "engine/sources/IRecText.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/CModeBuilderCrop.h"
#include "modes/builders/CModeBuilderFullscreen.h"
#include "modes/builders/crop_monitor_table.h"
#include "modes/builders/wtmrk_list_apply.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/IMemoSrcBase.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/wtmrk_list_fixture.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kScreenRgb = 0x4070A0;
constexpr int kColourTolerance = 50;

int CountObsSources() {
  int count = 0;
  obs_enum_sources([](void* n, obs_source_t*) { return ++*static_cast<int*>(n), true; }, &count);
  return count;
}

// The middle frame of a recorded file.
struct Frame {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;

  std::uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
  bool AnyNear(const RECT& r, std::uint32_t colour) const {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (NearColor(At(x, y), colour, kColourTolerance)) return true;
    return false;
  }
};

Frame MiddleFrame(const std::string& file) {
  const MediaCheck media = CheckMedia(file, 0, 0);
  return Frame{media.width, media.height, media.probeFrameRgb};
}

// `box` is in canvas pixels, the frame is the canvas scaled by `scale`: the corners of the box
// (3 px inside) show `colour`, and 4 px outside the middle of each side the screen shows.
void ExpectBoxFilled(const Frame& frame, RECT box, float scale, std::uint32_t colour, const char* what) {
  SCOPED_TRACE(what);
  box = RECT{static_cast<LONG>(box.left * scale), static_cast<LONG>(box.top * scale),
             static_cast<LONG>(box.right * scale), static_cast<LONG>(box.bottom * scale)};
  ASSERT_GE(box.left, 4);
  ASSERT_GE(box.top, 4);
  ASSERT_LE(box.right, frame.width - 5);
  ASSERT_LE(box.bottom, frame.height - 5);
  const int inset = 3, midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
  for (const auto& [x, y] : {std::pair{box.left + inset, box.top + inset}, std::pair{box.right - 1 - inset, box.top + inset},
                             std::pair{box.left + inset, box.bottom - 1 - inset},
                             std::pair{box.right - 1 - inset, box.bottom - 1 - inset}}) {
    EXPECT_TRUE(NearColor(frame.At(x, y), colour, kColourTolerance)) << "inside at " << x << "," << y << ": " << std::hex
                                                                    << frame.At(x, y);
  }
  for (const auto& [x, y] : {std::pair{box.left - 4, midY}, std::pair{box.right + 3, midY}, std::pair{midX, box.top - 4},
                             std::pair{midX, box.bottom + 3}}) {
    EXPECT_TRUE(NearColor(frame.At(x, y), kScreenRgb, kColourTolerance)) << "outside at " << x << "," << y << ": "
                                                                        << std::hex << frame.At(x, y);
  }
}

class Watermarks : public BuilderOnEngine {
 protected:
  void SetUp() override {
    BuilderOnEngine::SetUp();
    if (IsSkipped()) return;
    std::filesystem::create_directories(outDir_);
    marks_ = std::make_unique<WtmrkListFixture>(home_.Root());
    ASSERT_TRUE(marks_->ready);
  }
  void TearDown() override {
    marks_.reset();
    BuilderOnEngine::TearDown();
  }

  CWtmrkListData& List() { return *marks_->list; }

  std::unique_ptr<WtmrkListFixture> marks_;
};

TEST_F(Watermarks, SynchronisedTwiceAndAppliedTwiceEachWatermarkIsInTheSceneOnce) {
  // A name the list shows without a memo is passed over.
  List().GetWtmrkOrder().push_back("no memo");
  const int before = CountObsSources();
  {
    CModeBuilderFullscreen builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    IRecTask* task = builder.GetRecTask();
    const int built = CountObsSources();

    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      EXPECT_EQ(ApplyWtmrkListToBuilder(marks_->list, &builder), 0);
      EXPECT_EQ(builder.GetWtmrkItems().size(), 3u);
      EXPECT_EQ(builder.GetWtmrkMemos().size(), 3u);
      EXPECT_EQ(task->GetSources().size(), 4u);
      EXPECT_EQ(CountObsSources(), built + 3);
    }
    EXPECT_EQ(builder.GetWtmrkCanvas(), std::make_pair(kListWidth, kListHeight));
    // The editor works on the list's canvas.
    ASSERT_EQ(builder.ResizeCanvas(1000, 600), 1);
    EXPECT_TRUE(FitCanvasToWtmrkList(marks_->list));
    EXPECT_EQ(CObsEngine::GetInstance()->GetVideoParam()->width, kListWidth);
    EXPECT_EQ(CObsEngine::GetInstance()->GetVideoParam()->height, kListHeight);
    EXPECT_FALSE(FitCanvasToWtmrkList(std::make_shared<CWtmrkListData>()));

    for (int round = 0; round < 2; ++round) {
      EXPECT_EQ(builder.ApplyWtmrks(task, 1920, 1080, true), 101);
      EXPECT_EQ(task->GetSources().size(), 4u);
    }
    EXPECT_EQ(CountObsSources(), built + 3);

    // The snapshot holds the monitor only, and leaves the watermarks out of the scene until put back.
    CMemoTask* memo = builder.Capture();
    ASSERT_NE(memo, nullptr);
    pugi::xml_document saved;
    memo->Save(saved.append_child("memo"));
    EXPECT_EQ(std::distance(saved.child("memo").first_child().children().begin(),
                            saved.child("memo").first_child().children().end()),
              1);
    EXPECT_EQ(task->GetSources().size(), 1u);
    EXPECT_EQ(builder.ApplyWtmrks(task, 1920, 1080, true), 101);
    EXPECT_EQ(task->GetSources().size(), 4u);
    EXPECT_EQ(builder.ApplyWtmrks(nullptr, 1920, 1080, true), 102);
    EXPECT_EQ(builder.SyncWtmrkSources(nullptr, task, 1920, 1080), -1);
    EXPECT_EQ(builder.SyncWtmrkSources(marks_->list, nullptr, 1920, 1080), -1);
    EXPECT_EQ(builder.GetWtmrkItems().size(), 3u);
  }
  EXPECT_EQ(CountObsSources(), before);
}

TEST_F(Watermarks, RecordedOnACustomAreaAndOnTheFullScreenEachInItsAnchoredBox) {
  ScreenPainter painter;
  painter.Fill(0, 0, 3840, 1080, kScreenRgb);
  const RECT picture = PreviewBox(List(), marks_->picture);
  const RECT text = PreviewBox(List(), marks_->text);
  const RECT clock = PreviewBox(List(), marks_->clock);
  const int textHeight = text.bottom - text.top, clockWidth = clock.right - clock.left;

  // A 960 x 540 area: everything at half size, each at its edge or centre.
  GetCropMonitorTable() = {{0, RECT{0, 0, 1920, 1080}}, {1, RECT{1920, 0, 3840, 1080}}};
  host_.cropChoice = CropChoice{101, RECT{200, 100, 1160, 640}, 0};
  Setting().videoResolution = -1;  // the canvas's own size
  {
    CModeBuilderCrop builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    ASSERT_EQ(builder.ShowOptions(0), 101);
    ASSERT_EQ(builder.GetCanvasSize(), std::make_pair(960, 540));
    ApplyWtmrkListToBuilder(marks_->list, &builder);
    const std::string file = Record(builder, 2000ms);
    ASSERT_FALSE(file.empty());
    const Frame frame = MiddleFrame(file);
    ASSERT_EQ(frame.width, 960);
    ASSERT_EQ(frame.height, 540);
    // The picture stands 60 x 120 with its right edge 40 px from the canvas's right: 30 x 60, 20 px.
    ExpectBoxFilled(frame, RECT{910, 50, 940, 110}, 1.0f, kPictureRgb, "picture at the right and top");
    // The text keeps 20 px to the left and (1080 - text bottom) / 2 to the bottom.
    const int textBottom = static_cast<int>(text.bottom * 0.5f);
    ExpectBoxFilled(frame,
                    RECT{20, textBottom - static_cast<int>(textHeight * 0.5f), 20 + static_cast<int>((text.right - text.left) * 0.5f),
                         textBottom},
                    1.0f, kTextBackRgb, "text at the left and bottom");
    // The clock keeps its centre 15 px from the top.
    const int clockBoxWidth = static_cast<int>(clockWidth * 0.5f);
    const int clockLeft = static_cast<int>(((clock.left + clock.right) / 2) * 0.5f - clockBoxWidth * 0.5f);
    const RECT clockBox{clockLeft, 15, clockLeft + clockBoxWidth, 15 + static_cast<int>((clock.bottom - clock.top) * 0.5f)};
    ExpectBoxFilled(frame, clockBox, 1.0f, kClockBackRgb, "clock at the centre and top");
    EXPECT_TRUE(frame.AnyNear(clockBox, kClockTextRgb));
  }

  // The full screen has the list's canvas: each where the list put it (the file is half size).
  Setting().videoResolution = 0;
  CModeBuilderFullscreen builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  ASSERT_EQ(builder.GetCanvasSize(), std::make_pair(kListWidth, kListHeight));
  ApplyWtmrkListToBuilder(marks_->list, &builder);
  // The copies' texts are drawn on libobs's thread: their boxes settle once drawn.
  const auto whereListed = [&] {
    for (const auto& [name, source] : builder.GetWtmrkItems()) {
      const RECT placed = builder.GetRecTask()->GetSourceRect(name);
      const RECT& listed = source->GetType() == RecSrcImg ? picture : placed.top < 540 ? clock : text;
      if (placed.left != listed.left || placed.top != listed.top || placed.right != listed.right ||
          placed.bottom != listed.bottom) {
        return false;
      }
    }
    return builder.GetWtmrkItems().size() == 3;
  };
  EXPECT_TRUE(Eventually(whereListed));
  const std::string file = Record(builder, 2000ms);
  ASSERT_FALSE(file.empty());
  const Frame frame = MiddleFrame(file);
  ASSERT_EQ(frame.width, 960);
  ExpectBoxFilled(frame, picture, 0.5f, kPictureRgb, "picture");
  ExpectBoxFilled(frame, text, 0.5f, kTextBackRgb, "text");
  ExpectBoxFilled(frame, clock, 0.5f, kClockBackRgb, "clock");
}

// Texts saved at the left, the centre and the right, on backgrounds of their own colours.
constexpr struct {
  float x, y;
  std::uint32_t backRgb;
} kSavedTexts[] = {{40, 480, kTextBackRgb}, {880, 500, kClockBackRgb}, {1600, 520, 0xC0A020}};

int ColorRefOf(std::uint32_t rgb) {
  return static_cast<int>(0xFF000000u | ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

RECT SavedBox(const IMemoRec& memo) {
  const auto& r = dynamic_cast<const IMemoSrcBase&>(memo).GetRect();
  return RECT{r[0], r[1], r[2], r[3]};
}

// A list whose texts were placed and saved on the list's canvas, as the dialog leaves it.
std::vector<std::shared_ptr<IMemoRec>> SavedTextMemos() {
  CObsRecTask scene;
  std::vector<IRecText*> texts;
  for (const auto& saved : kSavedTexts) {
    auto* text = dynamic_cast<IRecText*>(scene.AddSourceOfType(RecSrcText));
    if (!text) return {};
    text->SetFont("face:Sans;size:40");
    text->SetColor(ColorRefOf(0xFFFFFF));
    text->SetBkColor(ColorRefOf(saved.backRgb));
    text->SetText(" watermark ");
    texts.push_back(text);
  }
  if (!Eventually([&] {
        return std::all_of(texts.begin(), texts.end(), [](IRecText* t) { return t->GetSize().first > 100; });
      })) {
    return {};
  }
  std::vector<std::shared_ptr<IMemoRec>> memos;
  for (size_t i = 0; i < texts.size(); ++i) {
    SourceTransform t;
    t.x = kSavedTexts[i].x;
    t.y = kSavedTexts[i].y;
    scene.SetSourceTransform(texts[i]->GetName(), t);
    memos.push_back(GetMemoFactory().CreateMemo(&scene, texts[i], MemoText));
  }
  return memos;
}

// The list as the program makes it from the store at start: sources made from the memos, placed
// and used at once.
std::shared_ptr<CWtmrkListData> ListLoadedFrom(const std::vector<std::shared_ptr<IMemoRec>>& memos) {
  auto list = std::make_shared<CWtmrkListData>();
  auto* preview = new CObsRecTask();
  list->SetPreviewTask(preview);
  list->SetCanvasSize(kListWidth, kListHeight);
  for (const auto& memo : memos) {
    memo->Apply(preview, nullptr);
    list->AddWtmrk(preview->GetSources().back()->GetName(), memo);
  }
  return list;
}

TEST_F(Watermarks, TextsRecordedRightAfterALoadOrAnEditLieInTheirSavedBoxes) {
  ScreenPainter painter;
  painter.Fill(0, 0, 3840, 1080, kScreenRgb);
  const std::vector<std::shared_ptr<IMemoRec>> memos = SavedTextMemos();
  ASSERT_EQ(memos.size(), std::size(kSavedTexts));
  CModeBuilderFullscreen builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  ASSERT_EQ(builder.GetCanvasSize(), std::make_pair(kListWidth, kListHeight));

  const auto expectEachInItsBox = [&](const char* when) {
    const std::string file = Record(builder, 2000ms);
    ASSERT_FALSE(file.empty());
    const Frame frame = MiddleFrame(file);
    for (size_t i = 0; i < memos.size(); ++i)
      ExpectBoxFilled(frame, SavedBox(*memos[i]), static_cast<float>(frame.width) / kListWidth, kSavedTexts[i].backRgb,
                      when);
  };
  // The text's size arrives with libobs's next frame: a few rounds meet it before and after.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const std::shared_ptr<CWtmrkListData> list = ListLoadedFrom(memos);
    ApplyWtmrkListToBuilder(list, &builder);
    expectEachInItsBox("right after the start");
    // An edit synchronises the list and puts the copies back in their places.
    ApplyWtmrkListToBuilder(list, &builder);
    builder.ApplyWtmrks(builder.GetRecTask(), kListWidth, kListHeight, true);
    expectEachInItsBox("right after an edit");
  }
}

}  // namespace
