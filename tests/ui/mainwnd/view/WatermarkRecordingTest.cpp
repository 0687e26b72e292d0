// A watermark added and placed in the editor as a person does it, then found in a recording: the
// controller's editor over the shared list, XTest on the dialogs, the file decoded by FFmpeg.
#include <gtest/gtest.h>

#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/paths/app_data_files.h"
#include "dialogs/watermark/SDlgEditWtmrks.h"
#include "dialogs/watermark/SDlgOptionWtmrk.h"
#include "engine/preview/geometry/preview_geometry.h"
#include "engine/preview/player/CObsPlayer.h"
#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/watermark/CWtmrkListData.h"
#include "tests/support/XTestInput.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"
#include "uikit/registry/CMgrDlgRecall.h"

// Last: it brings Xlib's macros, which Qt's headers cannot follow.
#include "tests/engine/capture_fixture/ScreenPainter.h"

namespace watermark_recording_test {

using options_input::kWaitMs;
using options_input::WhenTopDialogShows;
constexpr std::uint32_t kBackground = 0x3050B0;
// The text's place after the drag moves it by this much on the list's canvas.
constexpr float kDragX = 400.0f;
constexpr float kDragY = 300.0f;
// Coding blurs a sharp edge over a few pixels: the text may colour this margin round its box.
constexpr int kEdgeMargin = 8;

bool NearBackground(std::uint32_t rgb) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>(rgb >> shift & 0xFF) - static_cast<int>(kBackground >> shift & 0xFF)) > 40)
      return false;
  return true;
}

// The point of the screen where the dialog's preview shows a point of the list's canvas.
QPoint PreviewPoint(SOUI::SDlgOptionWtmrk& dlg, int canvasWidth, int canvasHeight, float x, float y) {
  const QWidget* widget = dlg.GetPlayer()->GetNativeWidget();
  const SceneFit fit = FitSceneInWindow(canvasWidth, canvasHeight, widget->width(), widget->height());
  return widget->mapToGlobal(
      QPoint(fit.xOffset + static_cast<int>(x * fit.scale), fit.yOffset + static_cast<int>(y * fit.scale)));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using MainViewWatermark = MainViewOnEngine;

TEST_F(MainViewWatermark, AnEditedWatermarkIsRecordedWhereThePreviewPlacedIt) {
  ScreenPainter painter;
  painter.Fill(0, 0, 3840, 1080, kBackground);
  StartToRecordTheLeftMonitor([](CFileSetting& s) { s.watermarkOn = 1; });
  const std::shared_ptr<CWtmrkListData> list = Controller().wtmrkList;
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->GetPreviewTask(), nullptr);
  IRecTask* scene = list->GetPreviewTask();
  const int canvasWidth = list->GetCanvasSize().first;
  const int canvasHeight = list->GetCanvasSize().second;

  std::string name;
  RECT placed{};
  bool edited = false, saved = false;
  uikit_test::Later([&] {
    WhenTopDialogShows<SOUI::SDlgOptionWtmrk>([&](SOUI::SDlgOptionWtmrk& dlg) {
      uikit_test::Later([&saved] {
        WhenTopDialogShows<SOUI::SDlgEditWtmrks>([](SOUI::SDlgEditWtmrks& editor) {
          ClickControl(editor.FindChildByName(L"rdo_text"));
          ClickControl(editor.FindChildByName(L"edit_text"));
          XTestInput().Type("VELMARIS");
          ClickControl(editor.FindChildByName(L"btn_save"));
        }, saved);
      });
      ClickControl(dlg.FindChildByName(L"btn_add_wtmrk"));
      ASSERT_EVENTUALLY_WITHIN(list->GetWtmrkOrder().size() == 1, kWaitMs);
      name = list->GetWtmrkOrder().front();
      EXPECT_EQ(dlg.GetListView()->GetSel(), 0);
      ASSERT_NE(scene->GetSelectedSource(), nullptr);
      EXPECT_EQ(scene->GetSelectedSource()->GetName(), name);
      // The text has a size once it is drawn.
      ASSERT_EVENTUALLY_WITHIN(scene->GetSourceRect(name).right - scene->GetSourceRect(name).left > 50, kWaitMs);
      const RECT before = scene->GetSourceRect(name);
      // Between the handles of the small preview box: a press on one would size the text instead.
      const float fromX = before.left + (before.right - before.left) / 4.0f;
      const float fromY = (before.top + before.bottom) / 2.0f;
      const QPoint from = PreviewPoint(dlg, canvasWidth, canvasHeight, fromX, fromY);
      const QPoint to = PreviewPoint(dlg, canvasWidth, canvasHeight, fromX + kDragX, fromY + kDragY);
      XTestInput().Drag(from.x(), from.y(), to.x(), to.y());
      ASSERT_EVENTUALLY_WITHIN(scene->GetSourceRect(name).left > before.left + kDragX / 2, kWaitMs);
      placed = scene->GetSourceRect(name);
      ClickControl(dlg.FindChildByName(L"btn_close"));
    }, edited);
  });
  Controller().EditWatermarks();
  EXPECT_TRUE(saved && edited);
  ASSERT_FALSE(name.empty());
  ASSERT_GT(placed.right, placed.left);

  // Stored where it was dropped before anything is recorded.
  const SourceTransform moved = scene->GetSourceTransform(name);
  std::ostringstream pos;
  pos.setf(std::ios::fixed);
  pos.precision(2);
  pos << "pos=\"" << moved.x << ',' << moved.y << '"';
  EXPECT_NE(ReadFile(WideToUtf8Str(GetWatermarkDataPath())).find(pos.str()), std::string::npos) << pos.str();

  const std::filesystem::path file = RecordFor(2000);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file.string());
  ASSERT_GT(media.width, 0);
  // The text's box on the recording's canvas, with a margin for the coding.
  const double scale = static_cast<double>(media.width) / canvasWidth;
  const int left = static_cast<int>(placed.left * scale) - kEdgeMargin;
  const int top = static_cast<int>(placed.top * scale) - kEdgeMargin;
  const int right = static_cast<int>(placed.right * scale) + kEdgeMargin;
  const int bottom = static_cast<int>(placed.bottom * scale) + kEdgeMargin;
  std::vector<std::pair<int, int>> points;
  std::vector<bool> inside;
  for (int y = 0; y < media.height; ++y) {
    for (int x = 0; x < media.width; ++x) {
      const bool in = x >= left && x < right && y >= top && y < bottom;
      // Every pixel of the box, every eighth of the rest.
      if (in || (x % 8 == 0 && y % 8 == 0)) {
        points.emplace_back(x, y);
        inside.push_back(in);
      }
    }
  }
  const auto frames = FrameColours(file.string(), points);
  ASSERT_FALSE(frames.empty());
  const std::vector<std::uint32_t>& last = frames.back();
  int textPixels = 0;
  int strayPixels = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (NearBackground(last[i])) continue;
    if (inside[i]) ++textPixels;
    else ++strayPixels;
  }
  EXPECT_GT(textPixels, 200) << "the text is not where the preview placed it";
  EXPECT_EQ(strayPixels, 0) << "something other than the background lies outside the text's box";
}

}  // namespace watermark_recording_test
