// Typing on the board with the keyboard of the test X server and with a synthetic input method.
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

#include <functional>

#include <X11/keysym.h>

#include "platform/win32/core/messages.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/screen_grab.h"
#include "tests/ui/paint/paint_board_fixture.h"

using namespace SOUI;
using namespace paint_test;

namespace {

class PaintBoardText : public PaintBoardTest {
 protected:
  void SetUp() override {
    PaintBoardTest::SetUp();
    if (IsSkipped()) return;
    Show(L"canHistory=\"1\" penWidth=\"4\"");
    board->SetPenWidth(4);
    Activate();
    board->SetPenType(SPaintBoard::kPenText);
    ASSERT_EVENTUALLY(board->IsFocused());
  }
  void ClickAt(int x, int y) {
    const QPoint at = OnScreen(x, y);
    input.Click(at.x(), at.y());
    ASSERT_EVENTUALLY(board->GetCaretPos().x == x && board->GetCaretPos().y == y);
  }
  void SendIme(const QString& preedit, const QString& commit) {
    QInputMethodEvent e(preedit, {});
    e.setCommitString(commit);
    QCoreApplication::sendEvent(board->GetWidget(), &e);
  }
  QVariant AskInputMethod(Qt::InputMethodQuery query) {
    QInputMethodQueryEvent q(query);
    QCoreApplication::sendEvent(board->GetWidget(), &q);
    return q.value(query);
  }
  int Width(const std::wstring& text) { return board->MeasureTextWidth(text); }
  QImage Screen(int left, int top, int right, int bottom) {
    const QPoint a = OnScreen(left, top), b = OnScreen(right, bottom);
    return GrabScreen(RECT{a.x(), a.y(), b.x(), b.y()});
  }

  XTestInput input;
};

TEST_F(PaintBoardText, KeysEditAtTheCaretAndControlCharactersAddNothing) {
  const int x0 = 100;
  ClickAt(x0, 100);
  EXPECT_TRUE(board->IsCaretShown());
  input.Type("ab");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"ab");
  input.Key(XK_Left);
  input.Type("c");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"acb");
  EXPECT_EQ(board->GetCaretIndex(), 2);
  EXPECT_EQ(board->GetCaretPos().x, x0 + Width(L"a") + Width(L"c"));

  // Backspace at the start changes nothing; the Right after it shows the keys were read.
  input.Key(XK_Left);
  input.Key(XK_Left);
  input.Key(XK_BackSpace);
  input.Key(XK_Right);
  ASSERT_EVENTUALLY(board->GetCaretIndex() == 1);
  EXPECT_EQ(board->GetPendingText(), L"acb");
  input.Key(XK_BackSpace);
  ASSERT_EVENTUALLY(board->GetPendingText() == L"cb");
  EXPECT_EQ(board->GetCaretIndex(), 0);
  EXPECT_EQ(board->GetCaretPos().x, x0);

  input.Key(XK_Return);
  input.Key(XK_Tab);
  input.Key(XK_Escape);
  input.Type("d");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"dcb");
  for (WPARAM code : {WPARAM{13}, WPARAM{9}, WPARAM{27}, WPARAM{1}, WPARAM{0xD83D}, WPARAM{0x1F600}})
    board->SSendMessage(WM_CHAR, code);
  EXPECT_EQ(board->GetPendingText(), L"dcb");
  EXPECT_EQ(board->GetCaretIndex(), 1);

  // Keys of a keyboard in another script type their letters, as Latin keys do.
  input.Type("Жωé");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"dЖωécb");
  EXPECT_EQ(board->GetCaretIndex(), 4);
}

// A person whose keyboard layout is Russian, or who types Chinese characters with keys bound to them
// rather than through an input method: each letter shows on the screen as it is typed and goes into
// the picture when the text ends.
TEST_F(PaintBoardText, LettersOfOtherScriptsTypedAsKeysAreDrawn) {
  const int x0 = 100, top = 60, bottom = top + board->GetTextHeight();
  const std::wstring typed = L"Жизнь中文";
  const QImage empty = Screen(x0, top, x0 + Width(typed), bottom);
  ClickAt(x0, top);
  input.Type("Жизнь中文");
  ASSERT_EVENTUALLY(board->GetPendingText() == typed)
      << "typed: \"" << QString::fromStdWString(board->GetPendingText()).toStdString() << "\"";
  // Each letter's own columns, between the widths of the text before it and with it.
  const auto Columns = [&](size_t i) {
    return std::pair(x0 + Width(typed.substr(0, i)), x0 + Width(typed.substr(0, i + 1)));
  };
  const auto InkOnScreen = [&](size_t i) {
    const auto [left, right] = Columns(i);
    return Screen(left, top, right, bottom) != empty.copy(left - x0, 0, right - left, bottom - top);
  };
  for (size_t i = 0; i < typed.size(); ++i) ASSERT_EVENTUALLY(InkOnScreen(i)) << "letter " << i << " is not on the screen";

  ClickAt(x0, 200);
  ASSERT_TRUE(board->GetPendingText().empty());
  for (size_t i = 0; i < typed.size(); ++i) {
    const auto [left, right] = Columns(i);
    int ink = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) ink += CanvasPixel(x, y) != kBackgroundPixel;
    EXPECT_GT(ink, 5) << "letter " << i << " is not in the picture";
  }
}

TEST_F(PaintBoardText, TheInputMethodCommitsAtTheCaretShowsItsPreeditAndPlacesItsCandidatesUnderTheCaret) {
  const int x0 = 100, top = 100;
  ClickAt(x0, top);
  input.Type("ab");
  input.Key(XK_Left);
  ASSERT_EVENTUALLY(board->GetCaretIndex() == 1);
  EXPECT_TRUE(AskInputMethod(Qt::ImEnabled).toBool());

  SendIme(QString(), QStringLiteral("中文"));
  EXPECT_EQ(board->GetPendingText(), L"a中文b");
  EXPECT_EQ(board->GetCaretIndex(), 3);
  const int caretX = x0 + Width(L"a") + Width(L"中文");
  EXPECT_EQ(board->GetCaretPos().x, caretX);

  // A preedit is drawn at the caret, pushing what follows to the right, but not kept.
  const int end = x0 + Width(L"a中文b");
  const QImage before = Screen(end + 2, top, end + 40, top + board->GetTextHeight());
  SendIme(QStringLiteral("xy"), QString());
  EXPECT_EQ(board->GetPendingText(), L"a中文b");
  ASSERT_EVENTUALLY(Screen(end + 2, top, end + 40, top + board->GetTextHeight()) != before);
  const QRect candidates = AskInputMethod(Qt::ImCursorRectangle).toRect();
  EXPECT_EQ(candidates.left(), caretX);
  EXPECT_EQ(candidates.top(), top + board->GetTextHeight());
  SendIme(QString(), QString());
  ASSERT_EVENTUALLY(Screen(end + 2, top, end + 40, top + board->GetTextHeight()) == before);

  // Anything but text mode turns the input method off.
  board->SetPenType(SPaintBoard::kPenLine);
  EXPECT_FALSE(AskInputMethod(Qt::ImEnabled).toBool());
  EXPECT_FALSE(board->GetWidget()->testAttribute(Qt::WA_InputMethodEnabled));
  SendIme(QString(), QStringLiteral("丢"));
  EXPECT_EQ(board->GetPendingText().find(L'丢'), std::wstring::npos);
}

TEST_F(PaintBoardText, AClickElsewhereDrawsTheOldTextIntoTheCanvasAndStartsAnEmptyOne) {
  ClickAt(100, 60);
  input.Type("Hello");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"Hello");
  const size_t saved = board->GetHistoryFiles().size();
  ClickAt(100, 200);
  ASSERT_EVENTUALLY(board->GetHistoryFiles().size() == saved + 1);
  EXPECT_TRUE(board->GetPendingText().empty());
  EXPECT_EQ(board->GetCaretIndex(), 0);
  int oldRow = 0, newRow = 0;
  for (int y = 0; y < kBoardHeight; ++y)
    for (int x = 0; x < kBoardWidth; ++x) {
      if (CanvasPixel(x, y) == kBackgroundPixel) continue;
      (y < 150 ? oldRow : newRow)++;
    }
  EXPECT_GT(oldRow, 0);
  EXPECT_EQ(newRow, 0);

  // Undo in text mode drops what is being typed, and only that.
  input.Type("x");
  ASSERT_EVENTUALLY(board->GetPendingText() == L"x");
  board->Undo();
  EXPECT_TRUE(board->GetPendingText().empty());
  EXPECT_EQ(board->GetHistoryFiles().size(), saved + 1);
}

// A window the window manager iconified or left on another desktop paints nothing until it is
// back: the letters go into the canvas all the same, at the next tool or at a click elsewhere.
TEST_F(PaintBoardText, TextEndedInAWindowOffTheScreenStillGoesIntoTheCanvas) {
  const std::function<void()> ends[] = {
      [&] { board->SetPenType(SPaintBoard::kPenLine); },
      [&] {
        board->SSendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 200));
        board->SSendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 200));
      },
  };
  for (size_t i = 0; i < std::size(ends); ++i) {
    SCOPED_TRACE(i);
    board->SetPenType(SPaintBoard::kPenText);
    board->Clear();
    ClickAt(100, 60);
    input.Type("Hello");
    ASSERT_EVENTUALLY(board->GetPendingText() == L"Hello");
    UnmapFromOutside();
    const size_t saved = board->GetHistoryFiles().size();
    ends[i]();
    EXPECT_TRUE(board->GetPendingText().empty());
    EXPECT_EQ(board->GetHistoryFiles().size(), saved + 1);
    const auto Letters = [&] {
      int pen = 0;
      for (int y = 60; y < 60 + board->GetTextHeight(); ++y)
        for (int x = 100; x < 100 + Width(L"Hello"); ++x) pen += CanvasPixel(x, y) == RawOpaque(board->GetPenColor());
      return pen;
    };
    EXPECT_GT(Letters(), 20) << "the letters are not in the canvas";
    MapFromOutside();
    QCoreApplication::processEvents();
    EXPECT_GT(Letters(), 20) << "the paint when the window was back lost the letters";
  }
}

TEST_F(PaintBoardText, TheCaretBlinksOnTheHostsAnimationFrames) {
  ClickAt(100, 100);
  ASSERT_TRUE(board->IsCaretShown());
  ASSERT_EVENTUALLY(!board->IsCaretShown());
  ASSERT_EVENTUALLY(board->IsCaretShown());
}

TEST_F(PaintBoardText, ABoardDestroyedInTextModeIsToldOfNoMoreFrames) {
  struct FrameCount : ITimelineHandler {
    void OnNextFrame() override { ++frames; }
    int frames = 0;
  } count;
  host->RegisterTimelineHandler(&count);
  ASSERT_TRUE(host->GetRoot()->DestroyChild(board));
  board = nullptr;
  // Past a blink of the caret, which would reach the deleted board.
  ASSERT_EVENTUALLY(count.frames > 2 * SPaintBoard::kCaretBlinkFrames);
  host->UnregisterTimelineHandler(&count);
}

}  // namespace
