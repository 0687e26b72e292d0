// The frame round a recorded region stays on top of everything but the program's own boxes: a box
// opened while the frame shows lies above it, under a window manager, so that no part of the frame
// covers the box's buttons or its text, at 100 %, 150 % and 200 %.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/settings/CFileSetting.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/server_dpi.h"
#include "tests/uikit/uikit_test_app.h"
#include "tests/ui/program_controls.h"
#include "ui/cropview/SDlgCropView.h"
#include "ui/tips/SDlgTipClose.h"
#include "ui/tips/SDlgTipDeleteFile.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/msgbox/tip_names.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

// Xlib comes with this one: last, its macros would rename words of the headers above.
#include "tests/engine/window_helper/WindowManagerRun.h"

using namespace SOUI;

namespace {

// Whether the X server has the window's top-left corner at `x`, `y` yet.
bool AtOnTheServer(QWidget* widget, int x, int y) {
  POINT origin{};
  return ServerWindowOrigin(static_cast<unsigned long>(widget->winId()), &origin) && origin.x == x && origin.y == y;
}

// A control of a box, by its name or, where the layout names none, by its id.
struct Part {
  const wchar_t* name;
  int id;
};

SWindow* Find(SHostWnd& box, const Part& part) {
  return part.name ? box.FindChildByName(part.name) : box.FindChildByID(part.id);
}

std::string Named(const Part& part) {
  return part.name ? QString::fromWCharArray(part.name).toStdString() : "id " + std::to_string(part.id);
}

// What the screen showed of a box's buttons and text with the frame's corner mark across one part.
struct Crossing {
  std::string part;
  int compared = 0;
  int differing = -1;
};

class FrameUnderBoxes : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  }
  void TearDown() override {
    if (setup_) TearDownUiResources(std::move(setup_));
    EngineOnTestDisplay::TearDown();
  }

  // Runs `box` modal while a region's frame shows and puts the frame's top-left corner mark across
  // the middle of each of `crossed` in turn; after each move the parts `shown` are looked at until
  // they show as the box drew them, which a box left under the frame never does.
  static std::vector<Crossing> CrossWithTheFrame(SDlgBase& box, const std::vector<Part>& crossed,
                                                 const std::vector<Part>& shown) {
    auto* frame = new SDlgCropView(nullptr);
    EXPECT_NE(frame->Create(), nullptr);
    frame->SendMessage(WM_INITDIALOG);
    frame->MoveWindow(CRect(200, 200, 1000, 700), TRUE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame->GetNativeWidget()->windowHandle()));
    std::vector<Crossing> crossings;
    QTimer::singleShot(0, [&] {
      std::function<void()> look = [&] {
        if (!box.m_hWnd || !box.IsWindowVisible() ||
            !QTest::qWaitForWindowExposed(box.GetNativeWidget()->windowHandle(), 50)) {
          QTimer::singleShot(20, look);
          return;
        }
        const CRect boxRect = box.GetWindowRect();
        std::vector<RECT> areas;
        for (const Part& part : shown) areas.push_back(Find(box, part)->GetWindowRect());
        for (const Part& part : crossed) {
          Crossing& crossing = crossings.emplace_back(Crossing{Named(part)});
          const CRect at = Find(box, part)->GetWindowRect();
          const int x = boxRect.left + (at.left + at.right) / 2 - 2, y = boxRect.top + (at.top + at.bottom) / 2 - 2;
          frame->MoveWindow(CRect(x, y, x + 600, y + 400), TRUE);
          EXPECT_TRUE(VELMARIS_WAIT_FOR(AtOnTheServer(frame->GetNativeWidget(), x, y), 10000))
              << "the frame never reached its place across " << crossing.part;
          // A restacking that answers the move comes after it.
          const QImage drawn = box.GetNativeWidget()->grab().toImage();
          static_cast<void>(VELMARIS_WAIT_FOR(
              (crossing.differing = PixelsShownOtherwise(drawn, boxRect, areas, &crossing.compared)) == 0, 3000));
        }
        box.EndDialog(2);
      };
      look();
    });
    box.DoModal(nullptr);
    frame->DestroyWindow();
    return crossings;
  }

  std::unique_ptr<UiResourceSetup> setup_;
};

// The boxes that may open while a region records: the box asking whether to leave, the one the
// main window's close asks, and the file list's delete question. The frame's corner mark lies
// across 取消 (as on a 150 % desktop) and its lines through the text (as on a 200 % one); every
// pixel of the buttons and the text shows as the box drew it.
TEST_F(FrameUnderBoxes, ABoxOpenedWhileARegionRecordsShowsItsButtonsAndTextWhole) {
  if (InAScaledRun()) SLayoutSize::setDefUnit(SLayoutSize::dp);
  else RunThisTestAgainAtEachScale();
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  const Part no{tip_names::kNo, 0}, ok{tip_names::kOk, 0};
  const Part closeNo{nullptr, IDCANCEL}, closeOk{nullptr, IDOK}, hide{L"rdo_hide", 0}, leave{L"rdo_close", 0};
  const Part question{L"txt_tip", 0}, alsoTheFile{L"chk_delete", 0};
  CFileSetting setting;
  const struct {
    const char* what;
    std::function<std::unique_ptr<SDlgBase>()> make;
    std::vector<Part> crossed;
    std::vector<Part> shown;
  } cases[] = {
      {"the quit box",
       [] {
         return std::make_unique<SDlgTipChina>(L"提示", L"软件正在录制中，您确定要关闭吗？", L"当前录制的内容将自动保存。",
                                               L"", L"确定", L"取消");
       },
       {no, {tip_names::kLines, 0}},
       {no, ok, {tip_names::kLines, 0}}},
      {"the close box", [&setting] { return std::make_unique<SDlgTipClose>(setting); }, {closeNo, hide},
       {closeNo, closeOk, hide, leave}},
      {"the delete question",
       [] {
         return std::make_unique<SDlgTipDeleteFile>(DeletePrompt{.name = L"片段 1", .offerDeleteFile = true}, false);
       },
       {no, question},
       {no, ok, question, alsoTheFile}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<SDlgBase> box = c.make();
    const std::vector<Crossing> crossings = CrossWithTheFrame(*box, c.crossed, c.shown);
    ASSERT_EQ(crossings.size(), c.crossed.size());
    for (const Crossing& crossing : crossings) {
      SCOPED_TRACE(crossing.part);
      EXPECT_GT(crossing.compared, 0);
      EXPECT_EQ(crossing.differing, 0) << "of " << crossing.compared << " pixels of the buttons and the text";
    }
  }
}

}  // namespace
