#include "platform/kit/controls/edit/SRichEdit.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QWidget>

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/edit/SEdit.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/window/qt_key_map.h"

namespace SOUI {

// Input-method events reach the kit window through a filter on its widget.
class SRichEditInput : public QObject {
 public:
  explicit SRichEditInput(SRichEdit* edit) : edit_(edit) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::InputMethod) {
      auto* im = static_cast<QInputMethodEvent*>(e);
      if (!im->commitString().isEmpty()) edit_->CommitInput(im->commitString().toStdWString());
      edit_->SetPreedit(im->preeditString().toStdWString());
      return true;
    }
    if (e->type() == QEvent::InputMethodQuery) {
      auto* q = static_cast<QInputMethodQueryEvent*>(e);
      CRect caret = edit_->CaretRect();
      CRect wnd = edit_->GetWindowRect();
      for (Qt::InputMethodQuery query :
           {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImSurroundingText, Qt::ImCursorPosition, Qt::ImAnchorPosition}) {
        if (!(q->queries() & query)) continue;
        switch (query) {
          case Qt::ImEnabled: q->setValue(query, !edit_->IsReadOnly()); break;
          case Qt::ImCursorRectangle:
            q->setValue(query, QRect(caret.left - wnd.left, caret.top - wnd.top, caret.Width(), caret.Height()));
            break;
          case Qt::ImSurroundingText: q->setValue(query, QString::fromStdWString(edit_->GetWindowText())); break;
          case Qt::ImCursorPosition: q->setValue(query, static_cast<int>(edit_->caret_)); break;
          case Qt::ImAnchorPosition: q->setValue(query, static_cast<int>(edit_->anchor_)); break;
          default: break;
        }
      }
      q->accept();
      return true;
    }
    return false;
  }

 private:
  SRichEdit* edit_;
};

SRichEdit::SRichEdit() : input_(std::make_unique<SRichEditInput>(this)) {
  GetEventSet()->addEvent<EventRENotify>();
  SetAttribute(L"focusable", L"1", TRUE);
  SetAttribute(L"cursor", L"ibeam", TRUE);
  GetWidget()->setAttribute(Qt::WA_InputMethodEnabled, true);
  GetWidget()->installEventFilter(input_.get());
}

SRichEdit::~SRichEdit() { GetWidget()->removeEventFilter(input_.get()); }

HRESULT SRichEdit::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"readonly") readOnly_ = ParseKitBool(value);
  else if (n == L"maxbuf") maxBuf_ = KitIntOr(value, -1);
  else if (n == L"number") numberOnly_ = ParseKitBool(value);
  else if (n == L"text") {
    HRESULT hr = SWindow::SetAttribute(name, value, loading);
    anchor_ = caret_ = static_cast<long>(GetWindowText().size());
    return hr;
  } else return SWindow::SetAttribute(name, value, loading);
  return S_FALSE;
}

bool SRichEdit::IsMultiLine() const { return const_cast<SRichEdit*>(this)->GetStyle().multiLines; }

void SRichEdit::SetWindowText(const std::wstring& text) {
  ChangeText(text, static_cast<long>(text.size()));
}

void SRichEdit::ChangeText(const std::wstring& text, long caret) {
  bool changed = text != GetWindowText();
  SWindow::SetWindowText(text);
  anchor_ = caret_ = std::clamp<long>(caret, 0, static_cast<long>(text.size()));
  EnsureCaretVisible();
  Invalidate();
  if (changed) OnTextChanged();
}

void SRichEdit::OnTextChanged() {
  EventRENotify evt(this);
  evt.iNotify = kEnChange;
  FireEvent(evt);
}

void SRichEdit::GetSel(long* start, long* end) const {
  if (start) *start = std::min(anchor_, caret_);
  if (end) *end = std::max(anchor_, caret_);
}

void SRichEdit::SetSel(long start, long end) {
  long size = static_cast<long>(GetWindowText().size());
  if (end < 0 || end > size) end = size;
  anchor_ = std::clamp<long>(start, 0, size);
  caret_ = end;
  EnsureCaretVisible();
  Invalidate();
}

std::wstring SRichEdit::GetSelText() const {
  long s, e;
  GetSel(&s, &e);
  return GetWindowText().substr(static_cast<size_t>(s), static_cast<size_t>(e - s));
}

void SRichEdit::ReplaceSel(const std::wstring& text) {
  long s, e;
  GetSel(&s, &e);
  std::wstring insert = text;
  if (!IsMultiLine()) insert.erase(std::remove(insert.begin(), insert.end(), L'\n'), insert.end());
  std::wstring current = GetWindowText();
  if (maxBuf_ >= 0) {
    long room = maxBuf_ - (static_cast<long>(current.size()) - (e - s));
    if (room < static_cast<long>(insert.size())) insert.resize(static_cast<size_t>(std::max(0L, room)));
  }
  current.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), insert);
  ChangeText(current, s + static_cast<long>(insert.size()));
}

bool SRichEdit::AcceptsInput(const std::wstring& text) const {
  if (readOnly_) return false;
  return !numberOnly_ || std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

void SRichEdit::CommitInput(const std::wstring& text) {
  if (AcceptsInput(text)) ReplaceSel(text);
}

void SRichEdit::SetPreedit(const std::wstring& text) {
  if (text == preedit_) return;
  preedit_ = readOnly_ ? std::wstring() : text;
  Invalidate();
}

int SRichEdit::LineCount() const {
  const std::wstring& t = GetWindowText();
  return 1 + static_cast<int>(std::count(t.begin(), t.end(), L'\n'));
}

std::wstring SRichEdit::LineText(int line) const {
  const std::wstring& t = GetWindowText();
  size_t start = 0;
  for (int i = 0; i < line; ++i) {
    start = t.find(L'\n', start);
    if (start == std::wstring::npos) return std::wstring();
    ++start;
  }
  size_t end = t.find(L'\n', start);
  return t.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
}

SRichEdit::LinePos SRichEdit::PosOf(long index) const {
  const std::wstring& t = GetWindowText();
  LinePos pos{0, 0};
  size_t lineStart = 0;
  for (size_t i = 0; i < static_cast<size_t>(index) && i < t.size(); ++i) {
    if (t[i] == L'\n') {
      ++pos.line;
      lineStart = i + 1;
    }
  }
  pos.column = static_cast<int>(static_cast<size_t>(index) - lineStart);
  return pos;
}

long SRichEdit::IndexOf(int line, int column) const {
  const std::wstring& t = GetWindowText();
  size_t start = 0;
  for (int i = 0; i < line; ++i) {
    size_t next = t.find(L'\n', start);
    if (next == std::wstring::npos) break;
    start = next + 1;
  }
  int len = static_cast<int>(LineText(line).size());
  return static_cast<long>(start) + std::clamp(column, 0, len);
}

int SRichEdit::LineHeight() const { return QFontMetrics(GetFont()->Font()).height(); }

int SRichEdit::XOf(int line, int column) const {
  std::wstring text = LineText(line).substr(0, static_cast<size_t>(column));
  return LineIndent(line) + QFontMetrics(GetFont()->Font()).horizontalAdvance(QString::fromStdWString(text));
}

int SRichEdit::LineIndent(int line) const {
  UINT align = const_cast<SRichEdit*>(this)->GetStyle().align;
  if (!(align & (DT_CENTER | DT_RIGHT))) return 0;
  // A line wider than the box starts at the left and scrolls; the caret keeps a pixel at the end.
  int width = QFontMetrics(GetFont()->Font()).horizontalAdvance(QString::fromStdWString(LineText(line)));
  int room = GetChildrenLayoutRect().Width() - 1 - width;
  if (room <= 0) return 0;
  return (align & DT_CENTER) ? room / 2 : room;
}

CPoint SRichEdit::TextOrigin() const {
  CRect rc = GetChildrenLayoutRect();
  int y = IsMultiLine() ? rc.top : rc.top + (rc.Height() - LineHeight()) / 2;
  return CPoint(rc.left - scrollX_, y - scrollY_);
}

CRect SRichEdit::CaretRect() const {
  LinePos pos = PosOf(caret_);
  CPoint o = TextOrigin();
  int x = o.x + XOf(pos.line, pos.column);
  int y = o.y + pos.line * LineHeight();
  return CRect(x, y, x + 1, y + LineHeight());
}

long SRichEdit::IndexFromPoint(CPoint pt) const {
  CPoint o = TextOrigin();
  int line = std::clamp((pt.y - o.y) / std::max(1, LineHeight()), 0, LineCount() - 1);
  if (!IsMultiLine()) line = 0;
  std::wstring text = LineText(line);
  QFontMetrics fm(GetFont()->Font());
  int x = pt.x - o.x - LineIndent(line);
  int column = 0;
  int prev = 0;
  for (size_t i = 1; i <= text.size(); ++i) {
    int w = fm.horizontalAdvance(QString::fromStdWString(text.substr(0, i)));
    if (x < (prev + w) / 2) break;
    column = static_cast<int>(i);
    prev = w;
  }
  return IndexOf(line, column);
}

void SRichEdit::EnsureCaretVisible() {
  CRect rc = GetChildrenLayoutRect();
  if (rc.Width() <= 0) return;
  LinePos pos = PosOf(caret_);
  int x = XOf(pos.line, pos.column);
  if (x - scrollX_ > rc.Width() - 1) scrollX_ = x - rc.Width() + 1;
  if (x < scrollX_) scrollX_ = x;
  // Never further than the widest line needs: a box that scrolled while it was laid out narrower
  // (or its text was longer) shows its text from the start again once it has the room.
  int widest = 0;
  for (int line = 0; line < LineCount(); ++line)
    widest = std::max(widest, XOf(line, static_cast<int>(LineText(line).size())));
  scrollX_ = std::min(scrollX_, std::max(0, widest + 1 - rc.Width()));
  if (IsMultiLine()) {
    int y = pos.line * LineHeight();
    if (y + LineHeight() - scrollY_ > rc.Height()) scrollY_ = y + LineHeight() - rc.Height();
    if (y < scrollY_) scrollY_ = y;
  }
}

void SRichEdit::OnSize(UINT type, CSize size) {
  SWindow::OnSize(type, size);
  EnsureCaretVisible();
}

void SRichEdit::MoveCaret(long index, bool extend) {
  caret_ = std::clamp<long>(index, 0, static_cast<long>(GetWindowText().size()));
  if (!extend) anchor_ = caret_;
  EnsureCaretVisible();
  Invalidate();
}

void SRichEdit::OnDrawContent(IRenderTarget* rt) {
  CRect clip = GetChildrenLayoutRect();
  rt->PushClipRect(clip);
  QPainter* p = rt->Painter();
  p->setFont(GetFont()->Font());
  QFontMetrics fm(GetFont()->Font());
  CPoint o = TextOrigin();
  int lh = LineHeight();
  long selStart, selEnd;
  GetSel(&selStart, &selEnd);
  LinePos caretPos = PosOf(caret_);
  for (int line = 0; line < LineCount(); ++line) {
    std::wstring text = LineText(line);
    int y = o.y + line * lh;
    long lineStart = IndexOf(line, 0);
    long lineEnd = lineStart + static_cast<long>(text.size());
    long s = std::max(selStart, lineStart);
    long e = std::min(selEnd, lineEnd);
    if (s < e) {
      int x0 = o.x + XOf(line, static_cast<int>(s - lineStart));
      int x1 = o.x + XOf(line, static_cast<int>(e - lineStart));
      rt->FillSolidRect(CRect(x0, y, x1, y + lh), kSelectionColor);
    }
    std::wstring shown = text;
    if (line == caretPos.line && !preedit_.empty()) shown.insert(static_cast<size_t>(caretPos.column), preedit_);
    p->setPen(ToQColor(rt->GetTextColor()));
    p->drawText(QPoint(o.x + XOf(line, 0), y + fm.ascent()), QString::fromStdWString(shown));
    if (line == caretPos.line && !preedit_.empty()) {
      int x0 = o.x + XOf(line, caretPos.column);
      int x1 = x0 + fm.horizontalAdvance(QString::fromStdWString(preedit_));
      p->drawLine(x0, y + lh - 1, x1, y + lh - 1);
    }
  }
  if (IsFocused() && !readOnly_) {
    CRect caret = CaretRect();
    if (!preedit_.empty()) caret.OffsetRect(fm.horizontalAdvance(QString::fromStdWString(preedit_)), 0);
    rt->FillSolidRect(caret, rt->GetTextColor());
  }
  rt->PopClip();
}

void SRichEdit::OnLButtonDown(UINT flags, CPoint pt) {
  SetFocus();
  MoveCaret(IndexFromPoint(pt), (flags & MK_SHIFT) != 0);
  selecting_ = true;
  SetCapture();
}

void SRichEdit::OnMouseMove(UINT, CPoint pt) {
  if (selecting_) MoveCaret(IndexFromPoint(pt), true);
}

void SRichEdit::OnLButtonUp(UINT, CPoint) {
  selecting_ = false;
  ReleaseCapture();
}

void SRichEdit::OnLButtonDblClk(UINT, CPoint) { SetSel(0, -1); }

UINT SRichEdit::OnGetDlgCode() {
  UINT code = DLGC_WANTCHARS | DLGC_WANTARROWS;
  if (IsMultiLine()) code |= DLGC_WANTALLKEYS;
  return code;
}

BOOL SRichEdit::OnSetCursor(CPoint) {
  SetCursorShape(L"ibeam");
  return TRUE;
}

void SRichEdit::OnSetFocus() {
  Invalidate();
  if (QInputMethod* im = QGuiApplication::inputMethod()) im->update(Qt::ImQueryAll);
}

void SRichEdit::OnKillFocus() {
  preedit_.clear();
  Invalidate();
}

void SRichEdit::OnKeyDown(UINT vk, UINT, UINT) {
  UINT mods = KeyModifierFlags(QGuiApplication::keyboardModifiers());
  bool shift = (mods & MK_SHIFT) != 0;
  bool ctrl = (mods & MK_CONTROL) != 0;
  long s, e;
  GetSel(&s, &e);
  LinePos pos = PosOf(caret_);
  switch (vk) {
    case VK_LEFT:
      MoveCaret(!shift && s != e ? s : caret_ - 1, shift);
      return;
    case VK_RIGHT:
      MoveCaret(!shift && s != e ? e : caret_ + 1, shift);
      return;
    case VK_UP:
      if (IsMultiLine() && pos.line > 0) MoveCaret(IndexOf(pos.line - 1, pos.column), shift);
      return;
    case VK_DOWN:
      if (IsMultiLine() && pos.line + 1 < LineCount()) MoveCaret(IndexOf(pos.line + 1, pos.column), shift);
      return;
    case VK_HOME:
      MoveCaret(ctrl ? 0 : IndexOf(pos.line, 0), shift);
      return;
    case VK_END:
      MoveCaret(ctrl ? static_cast<long>(GetWindowText().size()) : IndexOf(pos.line, 1 << 30), shift);
      return;
    case VK_BACK:
    case VK_DELETE:
      if (readOnly_) return;
      if (s == e) {
        if (vk == VK_BACK && s == 0) return;
        if (vk == VK_DELETE && e >= static_cast<long>(GetWindowText().size())) return;
        anchor_ = vk == VK_BACK ? s - 1 : s;
        caret_ = vk == VK_BACK ? s : s + 1;
      }
      ReplaceSel(std::wstring());
      return;
    case VK_RETURN:
      if (IsMultiLine() && !readOnly_) ReplaceSel(L"\n");
      else SetMsgHandled(FALSE);
      return;
    default: break;
  }
  if (ctrl) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    switch (vk) {
      case 'A': SetSel(0, -1); return;
      case 'C':
        if (s != e) clipboard->setText(QString::fromStdWString(GetSelText()));
        return;
      case 'X':
        if (s != e && !readOnly_) {
          clipboard->setText(QString::fromStdWString(GetSelText()));
          ReplaceSel(std::wstring());
        }
        return;
      case 'V':
        if (const std::wstring pasted = clipboard->text().toStdWString(); AcceptsInput(pasted)) ReplaceSel(pasted);
        return;
      default: break;
    }
  }
  SetMsgHandled(FALSE);
}

void SRichEdit::OnChar(UINT ch, UINT, UINT) {
  // With Ctrl alone a key is a command (Ctrl+A …), never a character.
  UINT mods = KeyModifierFlags(QGuiApplication::keyboardModifiers());
  bool command = (mods & MK_CONTROL) && !(mods & kModAlt);
  if (readOnly_ || ch < 0x20 || command) {
    SetMsgHandled(FALSE);
    return;
  }
  if (!AcceptsInput(std::wstring(1, static_cast<wchar_t>(ch)))) return;
  ReplaceSel(std::wstring(1, static_cast<wchar_t>(ch)));
}

void RegisterEditControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SRichEdit>();
  mgr->TplRegisterFactory<SEdit>();
}

}  // namespace SOUI
