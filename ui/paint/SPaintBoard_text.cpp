// The board's text: typing, caret keys, the input method, the caret's blink and the drawing.
#include <algorithm>
#include <utility>

#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/skin/SFontPool.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "ui/paint/SPaintBoard.h"

namespace SOUI {
namespace {

constexpr int kTextFontWeight = 500;
constexpr COLORREF kCaretColor = 0xFF000000;
constexpr UINT kFirstPrintableCode = 0x20;
constexpr UINT kLastBasicPlaneCode = 0xFFFF;
constexpr UINT kFirstSurrogateCode = 0xD800;
constexpr UINT kLastSurrogateCode = 0xDFFF;

// One count for every board of the process, as one caret blinks at a time.
int g_caretFrames = 0;

}  // namespace

IFont* SPaintBoard::TextFont() {
  FontDesc desc;
  desc.face = kDefaultFontFace;
  desc.size = textHeight_;
  desc.width = textHeight_ / 2;
  desc.weight = kTextFontWeight;
  return SFontPool::Instance().GetFont(desc, 100);
}

int SPaintBoard::MeasureTextWidth(const std::wstring& text) {
  std::unique_ptr<IRenderTarget> rt = IRenderFactory::Current()->CreateRenderTarget();
  BeforePaintEx(rt.get());
  rt->SelectFont(TextFont());
  return rt->MeasureText(text).cx;
}

void SPaintBoard::ShowChange() {
  drawCurrentShape_ = true;
  caretShown_ = true;
  Invalidate();
}

void SPaintBoard::InsertAtCaret(const std::wstring& text) {
  caretIndex_ = std::clamp(caretIndex_, 0, static_cast<int>(pendingText_.size()));
  pendingText_.insert(static_cast<size_t>(caretIndex_), text);
  caretIndex_ += static_cast<int>(text.size());
}

void SPaintBoard::OnTyped(UINT ch) {
  if (penType_ != kPenText || !typing_) return;
  if (ch == VK_BACK) {
    if (pendingText_.empty() || caretIndex_ <= 0) return;
    const std::wstring gone(1, pendingText_[static_cast<size_t>(caretIndex_ - 1)]);
    pendingText_.erase(static_cast<size_t>(caretIndex_ - 1), 1);
    caretX_ -= MeasureTextWidth(gone);
    --caretIndex_;
  } else {
    // Any character a key types is drawn, whatever the keyboard's script (the input method's come
    // apart, as a composition). Enter, Tab, Escape and the other control codes would show as
    // boxes, and so would half of a character outside the basic plane.
    if (ch < kFirstPrintableCode || ch > kLastBasicPlaneCode || (ch >= kFirstSurrogateCode && ch <= kLastSurrogateCode))
      return;
    const std::wstring typed(1, static_cast<wchar_t>(ch));
    InsertAtCaret(typed);
    caretX_ += MeasureTextWidth(typed);
  }
  ShowChange();
}

void SPaintBoard::OnCaretKey(UINT vk) {
  if (penType_ != kPenText || !typing_) return;
  if (vk == VK_LEFT && !pendingText_.empty() && caretIndex_ > 0) {
    --caretIndex_;
    caretX_ -= MeasureTextWidth(std::wstring(1, pendingText_[static_cast<size_t>(caretIndex_)]));
  } else if (vk == VK_RIGHT && caretIndex_ < static_cast<int>(pendingText_.size())) {
    caretX_ += MeasureTextWidth(std::wstring(1, pendingText_[static_cast<size_t>(caretIndex_)]));
    ++caretIndex_;
  } else {
    return;
  }
  ShowChange();
}

namespace {

std::wstring CompositionText(HIMC himc, DWORD part) {
  const LONG bytes = ImmGetCompositionStringW(himc, part, nullptr, 0);
  if (bytes <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(bytes) / sizeof(wchar_t), L'\0');
  ImmGetCompositionStringW(himc, part, text.data(), static_cast<DWORD>(bytes));
  return text;
}

}  // namespace

void SPaintBoard::OnImeComposition() {
  if (!typing_) return;
  const HWND hwnd = GetHostHwnd();
  HIMC himc = ImmGetContext(hwnd);
  COMPOSITIONFORM form{CFS_POINT, POINT{caretX_, textTop_ + textHeight_}, GetWindowRect()};
  ImmSetCompositionWindow(himc, &form);
  imeComposition_ = CompositionText(himc, GCS_COMPSTR);
  imeResult_ = CompositionText(himc, GCS_RESULTSTR);
  drawCurrentShape_ = true;
  Invalidate();
  ImmReleaseContext(hwnd, himc);
}

void SPaintBoard::OnImeEndComposition() {
  if (!typing_) return;
  caretX_ += MeasureTextWidth(imeResult_);
  InsertAtCaret(imeResult_);
  OutputDebugStringW((imeResult_ + L"\n").c_str());
  drawCurrentShape_ = true;
  Invalidate();
}

void SPaintBoard::OnNextFrame() {
  if (++g_caretFrames >= kCaretBlinkFrames) {
    g_caretFrames = 0;
    caretShown_ = !caretShown_;
    RedrawNow();
  }
  if (penType_ != kPenText || !typing_) caretShown_ = false;
}

void SPaintBoard::DrawTextItem(IRenderTarget* rt) {
  std::wstring shown = pendingText_;
  shown.insert(static_cast<size_t>(std::clamp(caretIndex_, 0, static_cast<int>(shown.size()))), imeComposition_);
  const CSize size = rt->MeasureText(shown);
  textRect_.right = textRect_.left + size.cx;
  textRect_.bottom = textRect_.top + size.cy;
  if (caretShown_ && !commitToCanvas_)
    rt->DrawLines({POINT{caretX_, textTop_}, POINT{caretX_, textTop_ + textHeight_}}, kCaretColor, penWidth_, PS_INSIDEFRAME);
  rt->SetTextColor(penColor_);
  rt->DrawText(shown, &textRect_, DT_SINGLELINE | DT_VCENTER);
}

// Drawn into the canvas here rather than by a paint: a window the window manager hid or iconified
// paints nothing until it is shown again, by when the text is gone.
std::wstring SPaintBoard::CommitText() {
  if (penType_ != kPenText || pendingText_.empty()) return std::wstring();
  const bool draw = drawCurrentShape_, commit = commitToCanvas_;
  drawCurrentShape_ = true;
  commitToCanvas_ = true;  // leaves the caret out
  DrawIntoCanvas();
  drawCurrentShape_ = draw;
  commitToCanvas_ = commit;
  Invalidate();
  return std::exchange(pendingText_, std::wstring());
}

bool SPaintBoard::EndText() {
  if (penType_ != kPenText || !typing_) return false;
  CommitText();
  typing_ = false;
  caretShown_ = false;
  imeComposition_.clear();
  drawCurrentShape_ = false;  // the canvas alone is shown: no caret
  Invalidate();
  return true;
}

}  // namespace SOUI
