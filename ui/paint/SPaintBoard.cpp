#include "ui/paint/SPaintBoard.h"

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/render/IRenderFactory.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/core/messages.h"

namespace SOUI {
namespace {

// The arrow's line is twice the pen width; its head is 4 line widths long and 4 wide.
constexpr float kArrowLineScale = 2.0f;
constexpr float kArrowCapLength = 4.0f;
constexpr float kArrowCapWidth = 4.0f;

const struct {
  const wchar_t* word;
  int type;
} kPenTypeWords[] = {{L"rectangle", SPaintBoard::kPenRectangle}, {L"arrow", SPaintBoard::kPenArrow},
                     {L"circle", SPaintBoard::kPenCircle},       {L"free", SPaintBoard::kPenFree},
                     {L"line", SPaintBoard::kPenLine},           {L"text", SPaintBoard::kPenText}};

}  // namespace

SPaintBoard::SPaintBoard() : path_(IRenderFactory::Current()->CreatePath()), ime_(this) {}

// The host forgets the board at WM_DESTROY, which every window gets before it goes; the host
// itself may be half gone by the time the board is deleted.
SPaintBoard::~SPaintBoard() = default;

HRESULT SPaintBoard::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"canhistory") {
    historyEnabled_ = ParseKitBool(value);
  } else if (n == L"penwidth") {
    if (!ParseKitInt(value, &penWidth_)) return E_FAIL;
  } else if (n == L"pencolor") {
    if (!ParseKitColor(value, &penColor_)) return E_FAIL;
  } else if (n == L"pentype") {
    for (const auto& entry : kPenTypeWords) {
      if (value == entry.word) {
        penType_ = entry.type;
        return S_FALSE;
      }
    }
    return E_FAIL;
  } else {
    return SWindow::SetAttribute(name, value, loading);
  }
  return S_FALSE;
}

BOOL SPaintBoard::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (msg) {
    case WM_CREATE:
      SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
      OnCreated();
      return TRUE;
    case WM_SIZE:
      canvas_.reset();
      frame_.reset();
      break;
    case WM_CHAR:
      OnTyped(static_cast<UINT>(wParam));
      return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
    case WM_KEYDOWN:
      OnCaretKey(static_cast<UINT>(wParam));
      return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
    case WM_GETTEXT:
    case WM_LBUTTONDBLCLK:
      break;
    case WM_LBUTTONDOWN: OnButtonDown(pt); break;
    case WM_MOUSEMOVE:
      // The shape ends at the release; until the next paint takes it in, moves of a free pointer
      // (to a tool bar button, say) must not extend it.
      if (wParam & MK_LBUTTON) OnMove(pt);
      break;
    case WM_LBUTTONUP: OnButtonUp(pt); break;
    case WM_PAINT: OnPaint(reinterpret_cast<IRenderTarget*>(wParam)); break;
    case WM_DESTROY:
      OnBoardDestroy();
      // The kit's own clean-up of a window (timers, capture, the host's pointers to it).
      return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
    case WM_IME_COMPOSITION:
      OnImeComposition();
      OutputDebugStringW(L"OnKeyLast\n");
      break;
    case WM_IME_ENDCOMPOSITION:
      OnImeEndComposition();
      return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
    default: return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
  }
  result = 0;
  return TRUE;
}

void SPaintBoard::OnCreated() { savedImc_ = ImmAssociateContext(GetHostHwnd(), nullptr); }

void SPaintBoard::OnBoardDestroy() {
  DeleteHistoryFiles();
  // A destroyed board must not be told of frames any more, whatever its mode.
  if (SHostWnd* host = Host()) host->UnregisterTimelineHandler(this);
}

SHostWnd* SPaintBoard::Host() const { return dynamic_cast<SHostWnd*>(GetContainer()); }

// A released shape goes into the canvas at the next paint, which a busy program makes late: a new
// pen or a new press before then must neither lose the shape nor draw it again in the new pen. A
// window the window manager hid or iconified paints nothing until it is shown again: the shape is
// drawn into the canvas here, not by a paint.
void SPaintBoard::TakeInReleasedShape() {
  if (!drawCurrentShape_ || !commitToCanvas_ || !resetAfterPaint_ || penType_ == kPenText) return;
  DrawIntoCanvas();
  drawCurrentShape_ = false;
  commitToCanvas_ = false;
  Invalidate();
}

void SPaintBoard::SetPenType(int type) {
  TakeInReleasedShape();
  const bool wasText = penType_ == kPenText;
  if (wasText) CommitText();
  commitToCanvas_ = false;
  drawCurrentShape_ = false;
  resetAfterPaint_ = true;
  SHostWnd* host = Host();
  if (wasText) {
    typing_ = false;
    savedImc_ = ImmAssociateContext(GetHostHwnd(), nullptr);
    if (host) host->UnregisterTimelineHandler(this);
  }
  if (type == kPenText) {
    resetAfterPaint_ = false;
    if (host) host->RegisterTimelineHandler(this);
    SetFocus();
    ImmAssociateContext(GetHostHwnd(), savedImc_);
  }
  penType_ = type;
}

void SPaintBoard::SetPenColor(COLORREF color) {
  TakeInReleasedShape();
  penColor_ = color;
}

void SPaintBoard::SetPenWidth(int width) {
  TakeInReleasedShape();
  penWidth_ = width;
  textHeight_ = 8 * width;
}

void SPaintBoard::OnButtonDown(CPoint pt) {
  TakeInReleasedShape();
  start_ = end_ = pt;
  resetAfterPaint_ = false;
  drawCurrentShape_ = true;
  if (penType_ != kPenText) commitToCanvas_ = false;
  // A free stroke starts where it was pressed: the moves of a quick flick reach the program as one
  // (the X server and the toolkit merge those read together), and the press alone joins that one
  // to a line.
  if (penType_ == kPenFree) freePoints_.assign(1, pt);
}

void SPaintBoard::OnMove(CPoint pt) {
  if (!drawCurrentShape_) return;
  if (penType_ == kPenFree) freePoints_.push_back(pt);
  end_ = pt;
  Invalidate();
}

void SPaintBoard::OnButtonUp(CPoint pt) {
  drawCurrentShape_ = true;
  if (penType_ == kPenText) {
    commitToCanvas_ = false;
    resetAfterPaint_ = false;
    if (!pendingText_.empty()) CommitText();
    typing_ = true;
    caretX_ = pt.x;
    textTop_ = pt.y;
    textRect_ = CRect(pt.x, pt.y, pt.x, pt.y + textHeight_);
    caretIndex_ = 0;
    caretShown_ = true;
  } else {
    commitToCanvas_ = true;
    resetAfterPaint_ = true;
  }
  Invalidate();
}

void SPaintBoard::MakeCanvas(const CRect& rc) {
  IRenderFactory* factory = IRenderFactory::Current();
  canvas_ = factory->CreateRenderTarget(factory->CreateBitmap(rc.Width(), rc.Height()));
  if (!canvas_) return;
  // Replaced rather than blended over the zero pixels, so that alpha 1 stays.
  canvas_->ClearRect(CRect(0, 0, rc.Width(), rc.Height()), kCanvasColor);
  SaveHistorySnapshot();
}

void SPaintBoard::DrawIntoCanvas() {
  const CRect rc = GetWindowRect();
  if (!canvas_) MakeCanvas(rc);
  if (!canvas_) return;
  if (drawCurrentShape_) {
    canvas_->OffsetViewportOrg(-rc.left, -rc.top);
    DrawShape(canvas_.get());
    canvas_->OffsetViewportOrg(rc.left, rc.top);
  }
  if (historyEnabled_) SaveHistorySnapshot();
  freePoints_.clear();
  freePoints_.shrink_to_fit();
}

void SPaintBoard::OnPaint(IRenderTarget* rt) {
  const CRect rc = GetWindowRect();
  if (!canvas_) MakeCanvas(rc);
  if (!canvas_) return;
  if (commitToCanvas_) DrawIntoCanvas();
  IRenderTarget* shown = canvas_.get();
  if (drawCurrentShape_ && !commitToCanvas_) {
    IRenderFactory* factory = IRenderFactory::Current();
    if (!frame_) frame_ = factory->CreateRenderTarget(factory->CreateBitmap(rc.Width(), rc.Height()));
    frame_->BitBlt(CRect(0, 0, rc.Width(), rc.Height()), canvas_.get(), 0, 0);
    frame_->OffsetViewportOrg(-rc.left, -rc.top);
    DrawShape(frame_.get());
    frame_->OffsetViewportOrg(rc.left, rc.top);
    shown = frame_.get();
  }
  rt->BitBlt(rc, shown, 0, 0);
  if (resetAfterPaint_) {
    drawCurrentShape_ = false;
    commitToCanvas_ = false;
  }
}

void SPaintBoard::DrawShape(IRenderTarget* rt) {
  BeforePaintEx(rt);
  IFont* oldFont = rt->SelectFont(TextFont());
  const COLORREF oldColor = rt->GetTextColor();
  CRect box(start_.x, start_.y, end_.x, end_.y);
  box.NormalizeRect();  // a shape dragged up or left lies where it was dragged
  switch (penType_) {
    case kPenRectangle: rt->DrawRectangle(box, penColor_, penWidth_, PS_INSIDEFRAME); break;
    case kPenCircle: rt->DrawEllipse(box, penColor_, penWidth_, PS_INSIDEFRAME); break;
    case kPenLine: rt->DrawLines({start_, end_}, penColor_, penWidth_, PS_INSIDEFRAME); break;
    case kPenArrow:
      rt->DrawArrowLine(start_, end_, penColor_, kArrowLineScale * penWidth_, kArrowCapLength, kArrowCapWidth);
      break;
    case kPenFree:
      path_->reset();
      path_->addPoly(freePoints_.data(), static_cast<int>(freePoints_.size()), false);
      rt->DrawPath(path_, penColor_, penWidth_, PS_INSIDEFRAME);
      break;
    case kPenText: DrawTextItem(rt); break;
    default: break;
  }
  rt->SetTextColor(oldColor);
  rt->SelectFont(oldFont);
}

void SPaintBoard::RedrawNow() { PaintNow(); }

void RegisterPaintBoard(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SPaintBoard>(); }

}  // namespace SOUI
