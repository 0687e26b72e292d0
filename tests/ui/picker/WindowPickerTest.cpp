// The window picker from its layout on the test X server over other programs' windows: which
// tiles it shows and what they hold, choosing by clicks and keys, and leaving while thumbnails
// are still being taken.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <X11/keysym.h>

#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/render/IRenderTarget.h"
#include "platform/vendor/winrt/winrt_capture.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/window_helper/HelperWindow.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/MessageProbe.h"
#include "tests/support/XTestInput.h"
#include "tests/ui/look_check.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/program_controls.h"
#include "tests/ui/when_shown.h"
#include "ui/picker/CTaskLoadingThumbnail.h"
#include "ui/picker/SDlgOptionSelWindow.h"
#include "uikit/controls/tileview/STileViewEx.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr std::uint32_t kRed = 0xD02828;
constexpr std::uint32_t kGreen = 0x28A040;
constexpr std::uint32_t kCovered = 0xD0C028;
constexpr std::uint32_t kCovering = 0x8028D0;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

bool CloseTo(QRgb pixel, std::uint32_t rgb) {
  return std::abs(qRed(pixel) - static_cast<int>(rgb >> 16 & 0xFF)) < 8 &&
         std::abs(qGreen(pixel) - static_cast<int>(rgb >> 8 & 0xFF)) < 8 &&
         std::abs(qBlue(pixel) - static_cast<int>(rgb & 0xFF)) < 8;
}

using Act = std::function<void(SDlgOptionSelWindow&)>;

class WindowPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    module_.reset(GenerateMoudleMgr());
    ASSERT_EQ(module_->Init(0), 1);
    WinrtCaptureMgr = module_.get();
  }
  void TearDown() override {
    WinrtCaptureMgr = nullptr;
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // The picker's result once `act` has run on it, shown and with its thumbnails taken.
  static INT_PTR Run(SDlgOptionSelWindow& picker, const Act& act) {
    QTimer giveUp;
    giveUp.setSingleShot(true);
    bool acted = false;
    // Says which of two different faults kept the picker open: steps too slow, or a last input lost.
    QObject::connect(&giveUp, &QTimer::timeout, [&picker, &acted] {
      if (!IsWindow(picker.m_hWnd)) return;
      ADD_FAILURE() << (acted ? "still open after the last step" : "the steps were still running") << " at 30 s";
      picker.EndDialog(100);
    });
    giveUp.start(30000);
    ui_test::WhenShown(picker, [&] {
      EXPECT_TRUE(VELMARIS_WAIT_FOR(picker.GetAdapter()->GetThumbnailTaskCount() == 0, 10000));
      QTest::qWait(50);
      act(picker);
      acted = true;
    });
    return picker.DoModal(nullptr);
  }
  static int IndexOf(SDlgOptionSelWindow& picker, const HelperWindow& window) {
    const auto& windows = picker.GetAdapter()->GetWindows();
    for (size_t i = 0; i < windows.size(); ++i)
      if (windows[i].handle == AsHwnd(window.window())) return static_cast<int>(i);
    return -1;
  }
  // The thumbnail of the tile at `index` drawn at the window's size.
  static QImage Thumbnail(SDlgOptionSelWindow& picker, int index, int width, int height) {
    IRenderTarget rt(width, height);
    rt.FillSolidRect(RECT{0, 0, width, height}, 0xFF000000);
    if (auto bitmap = picker.GetAdapter()->GetWindowBitmap(index)) bitmap->Draw(&rt, RECT{0, 0, width, height});
    return rt.GetImage()->copy();
  }
  static SWindow* TileControl(SDlgOptionSelWindow& picker, int index, const wchar_t* name) {
    picker.UpdateLayout();
    auto* view = picker.FindChildByName2<STileViewEx>(L"tv_windows");
    SItemPanel* panel = view ? view->GetItemPanel(index) : nullptr;
    return panel ? panel->FindChildByName(name) : nullptr;
  }
  static void ClickTile(SDlgOptionSelWindow& picker, int index) {
    SWindow* thumb = TileControl(picker, index, L"img_window");
    ASSERT_NE(thumb, nullptr) << index;
    const CRect rc = thumb->GetWindowRect();
    const QPoint at = picker.GetNativeWidget()->mapToGlobal(QPoint(rc.CenterPoint().x, rc.CenterPoint().y));
    XTestInput().Click(at.x(), at.y());
  }
  static void ClickName(SDlgOptionSelWindow& picker, const wchar_t* name) {
    SWindow* control = picker.FindChildByName(name);
    ASSERT_NE(control, nullptr) << name;
    const CRect rc = control->GetWindowRect();
    const QPoint at = picker.GetNativeWidget()->mapToGlobal(QPoint(rc.CenterPoint().x, rc.CenterPoint().y));
    XTestInput().Click(at.x(), at.y());
  }
  static void Key(SDlgOptionSelWindow& picker, XTestInput::KeySym key) {
    picker.GetNativeWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker.GetNativeWidget()->windowHandle()));
    XTestInput().Key(key);
  }
  static bool OkEnabled(SDlgOptionSelWindow& picker) { return !picker.FindChildByName(L"btn_ok")->IsDisabled(TRUE); }

  std::unique_ptr<UiResourceSetup> setup_;
  std::unique_ptr<IMgrWinrtMgr> module_;
};

TEST_F(WindowPickerTest, TilesShowExactlyTheCapturableWindowsWithTextAndTheirOwnColours) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  HelperWindow red({"VmPickRed", "red window", kRed, 40, 60, 200, 150});
  HelperWindow green({"VmPickGreen", "green window", kGreen, 300, 60, 200, 150});
  HelperWindow tool({"VmPickTool", "tool window", 0x404040, 40, 300, 200, 150, true});
  HelperWindow minimised({"VmPickMin", "minimised window", 0x2040D0, 300, 300, 200, 150});
  HelperWindow covered({"VmPickCovered", "covered window", kCovered, 600, 60, 200, 150});
  HelperWindow covering({"VmPickCovering", "covering window", kCovering, 700, 40, 200, 200});
  ASSERT_TRUE(minimised.Command("iconify"));
  ASSERT_EVENTUALLY(IsIconic(AsHwnd(minimised.window())));
  const std::string program = HelperWindow::ProgramPath();
  const std::string exe = program.substr(program.find_last_of('/') + 1);

  for (const bool module : {true, false}) {
    SCOPED_TRACE(module ? "with the capture module" : "without it");
    WinrtCaptureMgr = module ? module_.get() : nullptr;
    SDlgOptionSelWindow picker;
    Run(picker, [&](SDlgOptionSelWindow& p) {
      std::set<HWND> listed;
      for (const CaptureWindowInfo& w : p.GetAdapter()->GetWindows()) {
        listed.insert(w.handle);
        DWORD pid = 0;
        GetWindowThreadProcessId(w.handle, &pid);
        EXPECT_NE(pid, static_cast<DWORD>(getpid())) << "none of ours";
      }
      EXPECT_EQ(listed, (std::set<HWND>{AsHwnd(red.window()), AsHwnd(green.window()), AsHwnd(covered.window()),
                                        AsHwnd(covering.window())}));
      struct Tile {
        const HelperWindow& window;
        const wchar_t* text;
        std::uint32_t colour;
      } const tiles[] = {{red, L"red window | VmPickRed", kRed}, {green, L"green window | VmPickGreen", kGreen}};
      for (const Tile& t : tiles) {
        const int index = IndexOf(p, t.window);
        ASSERT_GE(index, 0);
        SWindow* text = TileControl(p, index, L"txt_window_name");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetWindowText(), std::wstring(exe.begin(), exe.end()) + L" | " + t.text);
        const QImage thumb = Thumbnail(p, index, 200, 150);
        EXPECT_TRUE(CloseTo(thumb.pixel(100, 75), t.colour)) << std::hex << thumb.pixel(100, 75);
      }
      // The right half of the covered window lies under the covering one.
      const QImage half = Thumbnail(p, IndexOf(p, covered), 200, 150);
      EXPECT_TRUE(CloseTo(half.pixel(50, 75), kCovered)) << std::hex << half.pixel(50, 75);
      EXPECT_TRUE(CloseTo(half.pixel(150, 75), module ? kCovered : kCovering)) << std::hex << half.pixel(150, 75);
      p.SendMessage(WM_CLOSE);
    });
  }
}

// The tiles as a person sees them: each framed on a grey backdrop (a white window's picture does
// not float on the white dialog), the chosen one's frame orange, no text cut.
TEST_F(WindowPickerTest, TilesLookAsTheirGoldenGrabWithTheChosenOneFramed) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  HelperWindow white({"VmPickWhite", "white window", 0xFFFFFF, 40, 60, 200, 150});
  HelperWindow red({"VmPickRed", "red window", kRed, 300, 60, 200, 150});
  SDlgOptionSelWindow picker;
  Run(picker, [&](SDlgOptionSelWindow& p) {
    ClickTile(p, IndexOf(p, red));
    ASSERT_EVENTUALLY(OkEnabled(p));
    XTestInput().MovePointer(0, 0);  // nothing hovered
    EXPECT_EQ(ui_test::CutTexts(p.GetRoot()).join(u'\n').toStdString(), "");
    const CRect tiles = p.FindChildByName(L"tv_windows")->GetWindowRect();
    const QPoint at = p.GetNativeWidget()->mapToGlobal(QPoint(tiles.left, tiles.top));
    EXPECT_TRUE(MatchesGolden(ui_test::SettledGrab(RECT{at.x(), at.y(), at.x() + tiles.Width(), at.y() + 200}),
                              PICKER_GOLDEN_DIR "/window_picker_tiles.png", "window_picker_tiles"));
    p.SendMessage(WM_CLOSE);
  });
}

TEST_F(WindowPickerTest, ATileAndOkChooseThatWindowAndARefreshFollowsIt) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  auto red = std::make_unique<HelperWindow>(HelperWindow::Options{"VmPickRed", "red window", kRed, 40, 60, 200, 150});
  HelperWindow green({"VmPickGreen", "green window", kGreen, 300, 60, 200, 150});
  HelperWindow blue({"VmPickBlue", "blue window", 0x2040D0, 560, 60, 200, 150});
  const HWND greenHandle = AsHwnd(green.window());
  const HWND redHandle = AsHwnd(red->window());

  SDlgOptionSelWindow picker;
  const INT_PTR result = Run(picker, [&](SDlgOptionSelWindow& p) {
    EXPECT_FALSE(OkEnabled(p)) << "nothing chosen yet";
    // The chosen window closes: F5 forgets it.
    ClickTile(p, IndexOf(p, *red));
    ASSERT_EVENTUALLY(OkEnabled(p));
    EXPECT_EQ(p.GetAdapter()->GetSelectedWindow().title, L"red window");
    red.reset();
    ASSERT_EVENTUALLY(!IsWindow(redHandle));
    Key(p, XK_F5);
    ASSERT_EVENTUALLY(p.GetAdapter()->GetWindows().size() == 2);
    EXPECT_EQ(p.GetAdapter()->GetSelectedIndex(), -1);
    EXPECT_EQ(p.GetAdapter()->GetSelectedWindow().handle, nullptr);
    EXPECT_FALSE(OkEnabled(p));
    // The chosen window only moves: it stays chosen wherever the new list puts it.
    ClickTile(p, IndexOf(p, green));
    ASSERT_EVENTUALLY(OkEnabled(p));
    ASSERT_TRUE(green.Command("move 900 400"));
    RECT moved{};
    ASSERT_EVENTUALLY(GetWindowFrameRect(greenHandle, &moved) && moved.left == 900 && moved.top == 400);
    // "刷新" is handled once the list is read again, every thumbnail taken anew. Only then on to
    // OK: the window manager holds each press for its click-to-focus, and a pointer sent on
    // meanwhile has the release of this click reported over OK, so that nothing is refreshed.
    const auto thumbnail = p.GetAdapter()->GetWindowBitmap(IndexOf(p, green));
    ClickName(p, L"btn_update");
    ASSERT_EVENTUALLY(p.GetAdapter()->GetWindowBitmap(IndexOf(p, green)) != thumbnail) << "never listed again";
    EXPECT_EQ(p.GetAdapter()->GetSelectedWindow().handle, greenHandle);
    EXPECT_TRUE(OkEnabled(p));
    ASSERT_EVENTUALLY(p.GetAdapter()->GetThumbnailTaskCount() == 0);
    ClickName(p, L"btn_ok");
  });
  ASSERT_EQ(result, SDlgOptionSelWindow::kChosen);
  const CaptureWindowInfo chosen = picker.GetAdapter()->GetSelectedWindow();
  EXPECT_EQ(chosen.handle, greenHandle);
  EXPECT_EQ(chosen.className, L"VmPickGreen");
  EXPECT_EQ(chosen.title, L"green window");
  const std::string program = HelperWindow::ProgramPath();
  EXPECT_EQ(chosen.exePath, std::wstring(program.begin(), program.end()));
  EXPECT_EQ(picker.GetAdapter()->GetThumbnailTaskCount(), 0u);
}

// A capture module whose captures hold their thumbnail until they are stopped: the picker is
// still taking thumbnails, however fast the machine, and can only end by not waiting for them.
class HeldCaptures : public IMgrWinrtMgr {
 public:
  IScreanshotCapture* CreateScreanshotCapture() override { return new Held(*this); }
  int Init(int) override { return 1; }
  int Started() {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
  }

 private:
  class Held : public IScreanshotCapture {
   public:
    explicit Held(HeldCaptures& owner) : owner_(owner) {}
    void SetCall(IScreanshotCall*) override {}
    void Stop(bool) override {
      std::lock_guard<std::mutex> lock(owner_.mutex_);
      stopped_ = true;
      owner_.changed_.notify_all();
    }
    int Capture(HWND, int, int) override {
      std::unique_lock<std::mutex> lock(owner_.mutex_);
      ++owner_.started_;
      owner_.changed_.wait(lock, [this] { return stopped_; });
      return 0;
    }

   private:
    HeldCaptures& owner_;
    bool stopped_ = false;  // guarded by the owner's mutex
  };

  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
};

TEST_F(WindowPickerTest, EscapeWhileThumbnailsLoadEndsAtOnceAndNothingReachesALaterWindow) {
  std::vector<std::unique_ptr<HelperWindow>> windows;
  for (int i = 0; i < 12; ++i)
    windows.push_back(std::make_unique<HelperWindow>(HelperWindow::Options{
        "VmPickMany", "window " + std::to_string(i), 0x303030u + 0x101010u * static_cast<unsigned>(i % 8), 20 + 60 * i,
        40 + 20 * i, 400, 300}));
  HeldCaptures held;
  WinrtCaptureMgr = &held;
  SDlgOptionSelWindow picker;
  size_t loading = 0, listed = 0;
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&picker] {
    if (IsWindow(picker.m_hWnd)) picker.EndDialog(100);
  });
  giveUp.start(30000);
  ui_test::WhenShown(picker, [&] {
    EXPECT_TRUE(VELMARIS_WAIT_FOR(held.Started() == 1, 10000)) << "the first thumbnail was never begun";
    loading = picker.GetAdapter()->GetThumbnailTaskCount();
    listed = picker.GetAdapter()->GetWindows().size();
    picker.GetNativeWidget()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(picker.GetNativeWidget()->windowHandle()));
    XTestInput().Key(XK_Escape);
  });
  // The held thumbnail lets go only when stopped: a picker that waited for it would end by the
  // give-up timer alone.
  const INT_PTR result = picker.DoModal(nullptr);
  WinrtCaptureMgr = nullptr;
  EXPECT_EQ(result, SDlgOptionSelWindow::kCancelled);
  EXPECT_GE(listed, windows.size());
  EXPECT_EQ(loading, listed) << "every thumbnail was still to be taken";
  EXPECT_EQ(held.Started(), 1) << "the thumbnails after the stopped one were not begun";
  EXPECT_EQ(picker.GetAdapter()->GetThumbnailTaskCount(), 0u);

  MessageProbe later;
  QTest::qWait(500);
  EXPECT_EQ(later.CountAny(WM_THUMBNAIL_READY), 0);
}

}  // namespace
