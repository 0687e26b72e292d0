// The drawing tool bar and its drawing window on the test X server (no compositing manager), used
// with the pointer and the keyboard as a person does: the tools it sets, its popups, the
// click-through switch, its menu, and how it is tidied and closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit/core/EventArgs.h"
#include "platform/kit/render/kit_color.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/shared_section.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/support/screen_lock.h"
#include "tests/ui/program_controls.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/hover/SDlgHoverBase.h"
#include "ui/mainwnd/MainViews.h"
#include "ui/paint/SDlgPaintTool.h"
#include "ui/paint/SDlgSelectColors.h"
#include "ui/paint/SDlgSelectSize.h"
#include "ui/paint/paint_tool_rules.h"
#include "uikit/host/SMgrTooltip.h"
#include "uikit/host/STooltipCmn.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/keysym.h>

using namespace SOUI;

namespace {

constexpr RECT kBoardArea{0, 0, 800, 600};
constexpr POINT kToolBarAt{1000, 150};
constexpr QRgb kBelowColour = qRgb(30, 120, 60);
const char* const kShapeButtons[] = {"btn_rectangle", "btn_circle", "btn_line", "btn_arrow", "btn_free", "btn_text"};

// The skins the tool bar and its popups share.
const wchar_t* const kSharedSkins[] = {L"ptd_bg_border",        L"ptd_btn_pen_size_min",    L"ptd_btn_pen_size_medium",
                                       L"ptd_btn_pen_size_max", L"ptd_btn_text_size_min",   L"ptd_btn_text_size_medium",
                                       L"ptd_btn_text_size_max"};

// The skins of the definition the drawing board's layouts share, loaded apart from any window.
CAutoRefPtr<SSkinPool> SharedDefinition() {
  pugi::xml_document section, holder;
  section.load_string(R"(<skin src="values:paint_tool_shared"/>)");
  CAutoRefPtr<SSkinPool> pool = AdoptRef(new SSkinPool);
  pool->LoadSkins(SharedSectionEntries(section.document_element(), holder));
  return pool;
}

// Every state of a skin drawn side by side, each at its natural size (a frame at 40 × 40).
QImage Drawn(ISkinObj* skin) {
  const CSize natural = skin->GetSkinSize();
  const CSize size = natural.cx > 0 ? natural : CSize(40, 40);
  IRenderTarget rt(size.cx * skin->GetStates(), size.cy);
  for (int i = 0; i < skin->GetStates(); ++i)
    skin->DrawByIndex(&rt, CRect(i * size.cx, 0, (i + 1) * size.cx, size.cy), i);
  return rt.GetImage()->copy();
}

// The window finds each shared skin in its own layout's pool, drawn as the shared definition draws
// it, and is framed by it: a grey edge around a light grey face, its round corners see-through.
void ExpectSharedLook(const SHostWnd& window, SSkinPool& shared) {
  const int scale = window.GetScale();
  for (const wchar_t* name : kSharedSkins) {
    SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
    ISkinObj* found = window.GetRoot()->NamedSkin(name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, window.GetOwnSkinPool()->GetSkin(name, scale)) << "not the window's own";
    EXPECT_EQ(Drawn(found), Drawn(shared.GetSkin(name, scale)));
  }
  EXPECT_EQ(window.GetRoot()->GetSkin(), window.GetRoot()->NamedSkin(L"ptd_bg_border"));
  const QImage picture = window.GetNativeWidget()->grab().toImage();
  const int middle = picture.height() / 2;
  EXPECT_EQ(picture.pixel(0, middle), qRgb(0xd6, 0xd6, 0xd6));
  EXPECT_EQ(picture.pixel(2, middle), qRgb(0xee, 0xee, 0xee));
  EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
}

// Another program's window under the drawing window, counting the presses it gets.
class WindowBelow : public QWidget {
 public:
  WindowBelow() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(kBelowColour));
    setPalette(p);
    setGeometry(500, 300, 200, 150);
  }
  int presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

QPoint Centre(const SHostWnd& host, SWindow* control) {
  const CRect rc = control->GetWindowRect();
  const CRect at = host.GetWindowRect();
  return QPoint(at.left + (rc.left + rc.right) / 2, at.top + (rc.top + rc.bottom) / 2);
}

// The input rectangles the X server keeps for a window.
int InputRectangles(HWND hwnd) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11->connection();
  const auto window = static_cast<xcb_window_t>(SNativeWnd::FromHwnd(hwnd)->GetNativeWidget()->winId());
  xcb_shape_get_rectangles_reply_t* reply =
      xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, XCB_SHAPE_SK_INPUT), nullptr);
  const int count = reply ? static_cast<int>(reply->rectangles_len) : -1;
  std::free(reply);
  return count;
}

// Ends whatever modal popup or menu is still open after a while, so that a test that fails inside
// one fails instead of waiting for ever.
void GiveUpLater() {
  QTimer::singleShot(20000, [] {
    if (!CMgrDlgRecall::Instance()->IsDlgStackEmpty() || QApplication::activePopupWidget())
      ADD_FAILURE() << "a popup was still open";
    CMgrDlgRecall::Instance()->CloseAllDlgs();
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  });
}

// Runs `act` on the modal popup of class T once it is on the screen, from its own loop.
template <class T>
void WhenPopupShown(std::function<void(T&)> act) {
  uikit_test::Later([act = std::move(act)] {
    auto* popup = dynamic_cast<T*>(SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
    if (!popup || !popup->IsWindowVisible()) return WhenPopupShown<T>(act);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup->GetNativeWidget()->windowHandle()));
    act(*popup);
  });
}

// Runs `act` on the pop-up menu once it is on the screen, from the menu's own loop.
void WhenMenuShown(const std::vector<QWidget*>& others, std::function<void(QWidget&)> act) {
  uikit_test::Later([others, act = std::move(act)] {
    QWidget* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && (w->windowFlags() & Qt::Popup) == Qt::Popup && std::ranges::count(others, w) == 0) menu = w;
    if (!menu) return WhenMenuShown(others, act);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu->windowHandle()));
    act(*menu);
  });
}

class PaintWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    // The drawing window's history folder lies in the data folder.
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    ui_test::RegisterProgramControls();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    input_.MovePointer(3000, 1000);
    tool = GetPaintToolDlg();
    ASSERT_NE(tool->Create(), nullptr);
    paint = tool->GetPaintWnd();
    board = paint->GetBoard();
    ASSERT_NE(board, nullptr);
  }
  void TearDown() override {
    DeletePaintToolDlg();
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // Both windows shown the way a recording mode shows them.
  void ShowBoth() {
    tool->MoveBoard(kBoardArea.left, kBoardArea.top, kBoardArea.right, kBoardArea.bottom);
    tool->SetWindowPos(nullptr, kToolBarAt.x, kToolBarAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    tool->ShowBoard(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool->GetNativeWidget()->windowHandle()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(paint->GetNativeWidget()->windowHandle()));
    ASSERT_EVENTUALLY(board->GetCanvas() != nullptr);
  }
  void ClickOn(const char* name) {
    SWindow* control = tool->FindChildByName(QString::fromLatin1(name).toStdWString());
    ASSERT_NE(control, nullptr) << name;
    const QPoint at = Centre(*tool, control);
    input_.Click(at.x(), at.y());
  }
  // Clicks the tool bar's button for `pen` until the board takes that pen: a window manager just
  // started may still be placing the bar, and on a busy machine a person clicks again.
  void ChoosePen(const char* button, int pen) {
    for (int attempt = 0; attempt < 3 && board->GetPenType() != pen; ++attempt) {
      ClickOn(button);
      if (VELMARIS_WAIT_FOR(board->GetPenType() == pen, 5000)) break;
    }
    ASSERT_EQ(board->GetPenType(), pen);
  }
  // Runs `body` without a window manager, then under one.
  void WithAndWithoutAWindowManager(const std::function<void()>& body) {
    for (const bool managed : {false, true}) {
      SCOPED_TRACE(managed ? "under a window manager" : "without a window manager");
      std::optional<WindowManagerRun> manager;
      if (managed) {
        ASSERT_TRUE(manager.emplace().running());
      }
      body();
      if (HasFatalFailure()) return;
    }
  }
  // The text tool chosen on the bar and a text started at a board point by a click, which gives
  // the board the keyboard.
  void StartTextAt(const QPoint& at) {
    ClickOn("btn_text");
    ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenText);
    input_.Click(at.x(), at.y());
    ASSERT_EVENTUALLY(board->GetCaretPos().y == at.y());
    ASSERT_EVENTUALLY(QGuiApplication::focusWindow() == paint->GetNativeWidget()->windowHandle())
        << "the keyboard stays with the tool bar";
  }
  // A stroke dragged on the board, from and to board points.
  void Stroke(int fromX, int fromY, int toX, int toY) { input_.Drag(fromX, fromY, toX, toY); }
  unsigned CanvasPixel(int x, int y) const {
    return reinterpret_cast<const QRgb*>(board->GetCanvas()->GetImage()->constScanLine(y))[x];
  }
  // How many pixels of a canvas row from x0 to x1 hold the pen colour.
  int PenPixelsInRow(int y, int x0, int x1) const {
    int count = 0;
    for (int x = x0; x < x1; ++x)
      if (qAlpha(CanvasPixel(x, y)) == 255) ++count;
    return count;
  }
  std::vector<std::wstring> Snapshots() const { return board->GetHistoryFiles(); }

  ScreenLock screen_;
  QTemporaryDir data_;
  std::unique_ptr<UiResourceSetup> setup_;
  XTestInput input_;
  SDlgPaintTool* tool = nullptr;
  SDlgPaint* paint = nullptr;
  SPaintBoard* board = nullptr;
};

TEST_F(PaintWindowsTest, ShapeButtonsAndSizesSetTheBoardAndShowOnTheToolBar) {
  ShowBoth();
  SWindow* sizeButton = tool->FindChildByName(L"btn_set_size");
  for (int size = 0; size < kSizeIndexCount; ++size) {
    tool->SetSizeIndex(size);
    PaintSize expected{};
    ASSERT_TRUE(PaintSizeFor(size, &expected));
    for (int type = 0; type < 6; ++type) {
      SCOPED_TRACE(std::string(kShapeButtons[type]) + " at size " + std::to_string(size));
      ClickOn(kShapeButtons[type]);
      ASSERT_EVENTUALLY(board->GetPenType() == type);
      for (int other = 0; other < 6; ++other)
        EXPECT_EQ(tool->FindChildByName(QString::fromLatin1(kShapeButtons[other]).toStdWString())->IsChecked(),
                  other == type)
            << kShapeButtons[other];
      ASSERT_NE(sizeButton->GetSkin(), nullptr);
      EXPECT_EQ(sizeButton->GetSkin()->GetName(), SizeButtonSkin(type == SPaintBoard::kPenText, size));
      EXPECT_EQ(board->GetPenWidth(), expected.penWidth);
      EXPECT_EQ(board->GetTextHeight(), expected.textHeight);
    }
    // A vertical line is as thick as the pen.
    ClickOn("btn_line");
    ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
    Stroke(100, 100, 100, 300);
    ASSERT_EVENTUALLY(PenPixelsInRow(200, 80, 120) > 0);
    EXPECT_NEAR(PenPixelsInRow(200, 80, 120), expected.penWidth, 1) << "size " << size;
    board->Clear();
  }
}

TEST_F(PaintWindowsTest, EscapeHidesBothWindowsDeletesTheSnapshotsAndKeepsThePicture) {
  ShowBoth();
  ClickOn("btn_rectangle");
  ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenRectangle);
  Stroke(100, 100, 300, 250);
  ASSERT_EVENTUALLY(qAlpha(CanvasPixel(100, 180)) == 255);
  const std::vector<std::wstring> snapshots = Snapshots();
  ASSERT_GE(snapshots.size(), 2u);
  for (const auto& file : snapshots) EXPECT_TRUE(std::filesystem::exists(file));
  // Another file of the shared folder is not the board's to delete.
  const std::filesystem::path foreign = std::filesystem::path(snapshots.front()).parent_path() / "other.txt";
  { std::ofstream(foreign) << "kept"; }

  tool->SetForegroundWindow();
  ASSERT_EVENTUALLY(tool->GetNativeWidget()->isActiveWindow());
  input_.Key(XK_Escape);
  ASSERT_EVENTUALLY(!tool->IsWindowVisible() && !paint->IsWindowVisible());
  for (const auto& file : snapshots) EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::exists(foreign));
  EXPECT_EQ(qAlpha(CanvasPixel(100, 180)), 255);

  tool->ShowBoard(true);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(paint->GetNativeWidget()->windowHandle()));
  EXPECT_EQ(qAlpha(CanvasPixel(100, 180)), 255) << "the picture is there at the next showing";
}

TEST_F(PaintWindowsTest, ColourPopupSitsBesideTheToolBarClosesAtAPickAndColoursOnlyTheNextShape) {
  ShowBoth();
  ClickOn("btn_line");
  ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
  Stroke(100, 100, 100, 300);
  ASSERT_EVENTUALLY(qAlpha(CanvasPixel(100, 200)) == 255);
  const QRgb firstColour = CanvasPixel(100, 200);

  bool checked = false;
  WhenPopupShown<SDlgSelectColors>([&](SDlgSelectColors& popup) {
    const CRect bar = tool->GetWindowRect();
    const CRect rc = popup.GetWindowRect();
    EXPECT_EQ(rc.right, bar.left - 2);
    EXPECT_EQ(rc.bottom, bar.bottom);
    const QPoint swatch = Centre(popup, popup.FindChildByID(1004));
    input_.Click(swatch.x(), swatch.y());
    EXPECT_TRUE(VELMARIS_WAIT_FOR(board->GetPenColor() == RGBA(237, 28, 36, 255), 5000));
    // The swatch on the tool bar shows the new colour.
    EXPECT_EQ(tool->FindChildByName(L"win_colorSel")->GetStyle().crBkgnd, RGBA(237, 28, 36, 255));
    checked = true;
  });
  GiveUpLater();
  ClickOn("win_colorSel");
  // The pick closed it: the next press draws.
  ASSERT_EVENTUALLY(checked && CMgrDlgRecall::Instance()->IsDlgStackEmpty());

  Stroke(200, 100, 200, 300);
  ASSERT_EVENTUALLY(qAlpha(CanvasPixel(200, 200)) == 255);
  EXPECT_EQ(CanvasPixel(200, 200), qRgb(237, 28, 36));
  EXPECT_EQ(CanvasPixel(100, 200), firstColour) << "earlier strokes keep their colour";
}

// A person picks a colour and drags on the board at once, while the program is busy: the pick and
// the stroke reach it together, and the stroke is drawn in the picked colour.
TEST_F(PaintWindowsTest, UnderAWindowManagerAStrokeRightAfterAPickIsDrawnInThePickedColour) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  ShowBoth();
  ClickOn("btn_line");
  ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
  bool shown = false;
  WhenPopupShown<SDlgSelectColors>([&](SDlgSelectColors& popup) {
    shown = true;
    const QPoint swatch = Centre(popup, popup.FindChildByID(1004));
    // The program takes no event until this returns. The pauses are a quick hand's.
    input_.Click(swatch.x(), swatch.y());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Stroke(200, 400, 400, 400);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  });
  GiveUpLater();
  ClickOn("win_colorSel");
  ASSERT_EVENTUALLY(shown && CMgrDlgRecall::Instance()->IsDlgStackEmpty());
  EXPECT_EQ(board->GetPenColor(), RGBA(237, 28, 36, 255)) << "the pick was lost";
  ASSERT_EVENTUALLY(qAlpha(CanvasPixel(300, 400)) == 255) << "the stroke was lost";
  EXPECT_EQ(CanvasPixel(300, 400), qRgb(237, 28, 36));
}

// A quick flick on a busy machine: the press, the moves and the release reach the program in one
// read. Each is drawn, with each pen that follows the pointer, on the clear board (its input catcher
// takes the mouse) and across a stroke drawn before (the window itself takes it there).
TEST_F(PaintWindowsTest, StrokesReadInOneBatchAreDrawnWithOrWithoutAWindowManager) {
  WithAndWithoutAWindowManager([&] {
    ShowBoth();
    const struct {
      const char* button;
      int pen;
    } pens[] = {{"btn_line", SPaintBoard::kPenLine}, {"btn_free", SPaintBoard::kPenFree}};
    int row = 100;
    for (const auto& p : pens) {
      SCOPED_TRACE(p.button);
      ASSERT_NO_FATAL_FAILURE(ChoosePen(p.button, p.pen));
      input_.DragInOneBatch(100, row, 400, row);
      ASSERT_EVENTUALLY(PenPixelsInRow(row, 240, 260) > 0) << "the stroke on the clear board was lost";
      input_.DragInOneBatch(250, row - 40, 250, row + 40);
      ASSERT_EVENTUALLY(PenPixelsInRow(row + 20, 240, 260) > 0) << "the stroke across the first was lost";
      row += 150;
    }
    board->Clear();
    tool->HideBoard();
  });
}

// A person picks the text tool on the tool bar, clicks on the board and types: the tool bar had the
// keyboard, and the click reaches the board through its input catcher, which neither the window
// manager nor the toolkit sees. The letters show at the click in the pen's colour, and go into the
// picture.
TEST_F(PaintWindowsTest, TextTypedAfterAClickOnTheBoardIsDrawnThereInThePenColourWithOrWithoutAWindowManager) {
  WithAndWithoutAWindowManager([&] {
    ShowBoth();
    tool->SetSizeIndex(2);
    ASSERT_NO_FATAL_FAILURE(ChoosePen("btn_text", SPaintBoard::kPenText));
    ASSERT_EVENTUALLY(QGuiApplication::focusWindow() == tool->GetNativeWidget()->windowHandle())
        << "the click on the tool bar activates it";
    const QRgb pen = ToQColor(board->GetPenColor()).rgb();
    const QPoint click(200, 300);
    input_.Click(click.x(), click.y());
    ASSERT_EVENTUALLY(board->IsCaretShown());
    // A person sees the caret before typing; the window manager may take a moment to hand over the
    // keyboard.
    ASSERT_EVENTUALLY(QGuiApplication::focusWindow() == paint->GetNativeWidget()->windowHandle())
        << "the keyboard stays with the tool bar";
    // Return adds nothing and ends nothing: the board keeps it.
    input_.Type("xy");
    input_.Key(XK_Return);
    input_.Type("z");
    ASSERT_EVENTUALLY(board->GetPendingText() == L"xyz")
        << "typed: \"" << QString::fromStdWString(board->GetPendingText()).toStdString() << "\"";
    EXPECT_EQ(board->GetCaretPos().x, click.x() + board->MeasureTextWidth(L"xyz"));
    EXPECT_EQ(board->GetCaretPos().y, click.y());
    EXPECT_TRUE(paint->IsWindowVisible());

    // On the screen, right of the click and within a line's height of it.
    const RECT line{click.x(), click.y() - board->GetTextHeight(), click.x() + board->MeasureTextWidth(L"xyz"),
                    click.y() + 2 * board->GetTextHeight()};
    const auto PenPixelsOnScreen = [&] {
      const QImage shown = GrabScreen(line);
      int count = 0;
      for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
          if (shown.pixel(x, y) == pen) ++count;
      return count;
    };
    ASSERT_EVENTUALLY(PenPixelsOnScreen() > 20) << "the letters are not on the screen";

    // The tool bar still takes clicks; the next tool puts the letters into the picture.
    ClickOn("btn_line");
    ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
    EXPECT_TRUE(board->GetPendingText().empty());
    int inPicture = 0;
    for (int y = line.top; y < line.bottom; ++y)
      for (int x = line.left; x < line.right; ++x)
        if (CanvasPixel(x, y) == pen) ++inPicture;
    EXPECT_GT(inPicture, 20) << "the letters are not in the picture";
    board->Clear();
    tool->HideBoard();
  });
}

// Escape on the board, which the click there gave the keyboard: the first ends the text being
// typed, which stays in the picture while the keys after it go nowhere; once no text is being typed
// it does what it does on the tool bar: both windows go, the picture stays.
TEST_F(PaintWindowsTest, UnderAWindowManagerEscapeOnTheBoardEndsTheTextThenHidesBothWindows) {
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  ShowBoth();
  tool->SetSizeIndex(2);
  const QPoint click(200, 300);
  ASSERT_NO_FATAL_FAILURE(StartTextAt(click));
  input_.Type("xyz");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"xyz");
  const int end = click.x() + board->MeasureTextWidth(L"xyz");
  const auto PenPixels = [&](int left, int right) {
    int count = 0;
    for (int y = click.y(); y < click.y() + board->GetTextHeight(); ++y)
      for (int x = left; x < right; ++x) count += qAlpha(CanvasPixel(x, y)) == 255;
    return count;
  };

  input_.Key(XK_Escape);
  ASSERT_EVENTUALLY(board->GetPendingText().empty()) << "Escape did not end the text";
  EXPECT_TRUE(paint->IsWindowVisible()) << "the Escape that ends a text hid the board";
  input_.Type("qq");
  input_.Key(XK_Escape);
  ASSERT_EVENTUALLY(!tool->IsWindowVisible() && !paint->IsWindowVisible());
  EXPECT_TRUE(Snapshots().empty());
  EXPECT_TRUE(board->GetPendingText().empty())
      << "typed: \"" << QString::fromStdWString(board->GetPendingText()).toStdString() << "\"";
  EXPECT_GT(PenPixels(click.x(), end), 20) << "the ended text is not in the picture";
  EXPECT_EQ(PenPixels(end, end + board->MeasureTextWidth(L"qq") + 10), 0) << "keys after Escape were written";
}

// A quick hand clicks a new place on the board and types at once: the program reads the click and
// the keys together, and the letters still go where the click put the caret, not to the old text.
TEST_F(PaintWindowsTest, LettersTypedRightAfterAClickOnTheBoardGoToTheClickNotToTheTextBefore) {
  ShowBoth();
  const QPoint first(200, 300);
  ASSERT_NO_FATAL_FAILURE(StartTextAt(first));
  input_.Type("a");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"a");

  const QPoint second(500, 450);
  input_.Click(second.x(), second.y());
  input_.Type("xy");
  // All of it waits for the program at once, as on a busy machine.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ASSERT_EVENTUALLY(board->GetPendingText() == L"xy")
      << "typed: \"" << QString::fromStdWString(board->GetPendingText()).toStdString() << "\"";
  EXPECT_EQ(board->GetCaretPos().y, second.y());
  EXPECT_GT(board->GetCaretPos().x, second.x());
  board->Clear();
  tool->HideBoard();
}

TEST_F(PaintWindowsTest, SizePopupDressesItsButtonsForTheModeAndSetsTheSizeAndClosesAtAPick) {
  ShowBoth();
  const struct {
    const char* shape;
    const wchar_t* mediumSkin;  // what the medium button's class gives it
  } cases[] = {{"btn_text", L"ptd_btn_text_size_medium"}, {"btn_free", L"ptd_btn_pen_size_medium"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape);
    tool->SetSizeIndex(0);
    ClickOn(c.shape);
    ASSERT_EVENTUALLY(board->GetPenType() == (std::string(c.shape) == "btn_text" ? 5 : 4));
    bool checked = false;
    WhenPopupShown<SDlgSelectSize>([&](SDlgSelectSize& popup) {
      SWindow* medium = popup.FindChildByName(L"btn_size_medium");
      EXPECT_EQ(popup.GetWindowRect().right, tool->GetWindowRect().left - 2);
      EXPECT_TRUE(popup.FindChildByName(L"btn_size_min")->IsChecked());
      ASSERT_NE(medium->GetSkin(), nullptr);
      EXPECT_EQ(medium->GetSkin()->GetName(), c.mediumSkin);
      const QPoint at = Centre(popup, medium);
      input_.Click(at.x(), at.y());
      EXPECT_TRUE(VELMARIS_WAIT_FOR(tool->GetSizeIndex() == 1, 5000));
      checked = true;
    });
    GiveUpLater();
    ClickOn("btn_set_size");
    ASSERT_EVENTUALLY(checked && CMgrDlgRecall::Instance()->IsDlgStackEmpty());
    QTest::qWait(300);
    EXPECT_TRUE(CMgrDlgRecall::Instance()->IsDlgStackEmpty()) << "the popup opened again";
    EXPECT_EQ(board->GetPenWidth(), 4);
    EXPECT_EQ(board->GetTextHeight(), 32);
  }
}

// The tool bar and its colour and size popups frame themselves and dress their size buttons with
// the skins of one definition they share; none of them takes the skin of another window, nor has
// the program's global pool any.
TEST_F(PaintWindowsTest, TheToolBarAndItsPopupsTakeTheirCommonSkinsFromOneSharedDefinition) {
  ShowBoth();
  const CAutoRefPtr<SSkinPool> shared = SharedDefinition();
  for (const wchar_t* name : kSharedSkins) {
    ASSERT_NE(shared->GetSkin(name, 100), nullptr) << QString::fromWCharArray(name).toStdString();
    EXPECT_EQ(SSkinPoolMgr::Instance().GlobalPool()->GetSkin(name, 100), nullptr);
  }
  {
    SCOPED_TRACE("tool bar");
    ExpectSharedLook(*tool, *shared);
  }
  for (const char* button : {"win_colorSel", "btn_set_size"}) {
    SCOPED_TRACE(button);
    bool checked = false;
    WhenPopupShown<SDlgHoverBase>([&](SDlgHoverBase& popup) {
      ExpectSharedLook(popup, *shared);
      popup.EndDialog(SDlgHoverBase::kClosedOutside);
      checked = true;
    });
    GiveUpLater();
    ClickOn(button);
    ASSERT_EVENTUALLY(checked && CMgrDlgRecall::Instance()->IsDlgStackEmpty());
  }
}

// The button that looks like an eraser empties the whole picture at one click: the tip shown while
// the pointer rests on it says so before the click.
TEST_F(PaintWindowsTest, TheClearButtonsTipSaysItClearsTheWholeDrawing) {
  ShowBoth();
  auto* tips = dynamic_cast<SMgrTooltip*>(tool->GetToolTip());
  ASSERT_NE(tips, nullptr);
  STooltipCmn* tip = tips->GetTipWnd();
  ASSERT_NE(tip, nullptr);
  const auto shownText = [tip] {
    return tip->IsWindowVisible() ? tip->FindChildByName(L"txt_tip")->GetWindowText() : std::wstring();
  };
  const QPoint at = Centre(*tool, tool->FindChildByName(L"btn_clean"));
  input_.MovePointer(at.x(), at.y());
  ASSERT_EVENTUALLY(shownText() == L"清空（清除全部绘制）")
      << "shown: " << QString::fromStdWString(shownText()).toStdString();
}

TEST_F(PaintWindowsTest, ClickThroughLetsTheMouseReachTheWindowBelowWhileTheDrawingStays) {
  WindowBelow below;
  below.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(below.windowHandle()));
  ShowBoth();
  ClickOn("btn_line");
  ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
  Stroke(550, 320, 550, 420);  // across the window below
  ASSERT_EVENTUALLY(qAlpha(CanvasPixel(550, 370)) == 255);
  EXPECT_EQ(below.presses, 0) << "the board takes the mouse over the window below";

  ClickOn("btn_transparent");
  ASSERT_EVENTUALLY(paint->IsClickThrough());
  EXPECT_EQ(board->GetPenType(), SPaintBoard::kPenNone);
  EXPECT_TRUE(tool->FindChildByName(L"btn_transparent")->IsChecked());
  ASSERT_EVENTUALLY(InputRectangles(paint->m_hWnd) == 0);
  input_.Click(650, 400);
  ASSERT_EVENTUALLY(below.presses == 1);
  // The drawing stays on the screen over the window below.
  ASSERT_EVENTUALLY(GrabScreen(RECT{549, 370, 550, 371}).pixel(0, 0) == qRgb(255, 0, 0));
  EXPECT_EQ(GrabScreen(RECT{600, 370, 601, 371}).pixel(0, 0), kBelowColour);

  ClickOn("btn_rectangle");
  ASSERT_EVENTUALLY(!paint->IsClickThrough());
  EXPECT_EQ(board->GetPenType(), SPaintBoard::kPenRectangle);
  EXPECT_FALSE(tool->FindChildByName(L"btn_transparent")->IsChecked());
  ASSERT_EVENTUALLY(InputRectangles(paint->m_hWnd) > 0);
  input_.Click(650, 400);
  QTest::qWait(200);
  EXPECT_EQ(below.presses, 1);
}

TEST_F(PaintWindowsTest, RightClickOpensTheMenuAtThePointerAndItsExitItemHidesBothWindows) {
  // Undrawn, the window takes the mouse through the kit's input catcher; drawn, by itself.
  const struct {
    const char* where;
    QPoint pointer;
  } cases[] = {{"undrawn", {400, 300}}, {"on the stroke", {100, 200}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    ShowBoth();
    ClickOn("btn_line");
    ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
    Stroke(100, 100, 100, 300);
    ASSERT_EVENTUALLY(qAlpha(CanvasPixel(100, 200)) == 255);
    ASSERT_FALSE(Snapshots().empty());
    QRect menuAt;
    GiveUpLater();
    // Both drawing windows are pop-ups too.
    WhenMenuShown({tool->GetNativeWidget(), paint->GetNativeWidget()}, [&](QWidget& menu) {
      menuAt = menu.geometry();
      // "退出画板" is the menu's one row.
      input_.Click(menuAt.center().x(), menuAt.center().y());
    });
    input_.Click(c.pointer.x(), c.pointer.y(), XTestInput::kRight);
    ASSERT_EVENTUALLY(!tool->IsWindowVisible());
    EXPECT_EQ(menuAt.topLeft(), c.pointer) << "the menu opens at the pointer";
    EXPECT_FALSE(paint->IsWindowVisible());
    EXPECT_TRUE(Snapshots().empty());
  }
}

TEST_F(PaintWindowsTest, EndOfRecordingLeavesBothHiddenAnEmptyBoardAndNoSnapshot) {
  MainViews views;
  ShowBoth();
  ClickOn("btn_line");
  ASSERT_EVENTUALLY(board->GetPenType() == SPaintBoard::kPenLine);
  Stroke(100, 100, 100, 300);
  ASSERT_EVENTUALLY(qAlpha(CanvasPixel(100, 200)) == 255);
  const std::vector<std::wstring> snapshots = Snapshots();
  ASSERT_FALSE(snapshots.empty());

  GetRecordViews()->TidyAfterRecording();
  EXPECT_FALSE(tool->IsWindowVisible());
  EXPECT_FALSE(paint->IsWindowVisible());
  EXPECT_EQ(PenPixelsInRow(200, 0, 800), 0);
  EXPECT_TRUE(Snapshots().empty());
  for (const auto& file : snapshots) EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PaintWindowsTest, ClosingTheToolBarDestroysBothWindows) {
  ShowBoth();
  const HWND toolHwnd = tool->m_hWnd;
  const HWND paintHwnd = paint->m_hWnd;
  tool->SendMessage(WM_CLOSE);
  EXPECT_FALSE(IsWindow(toolHwnd));
  EXPECT_FALSE(IsWindow(paintHwnd));
  EXPECT_EQ(tool->GetPaintWnd(), nullptr);
}

}  // namespace
