#include "platform/kit/window/SWindow.h"

#include <QFontMetrics>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cwchar>

#include "platform/kit/core/SObjectDefaults.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/kit/skin/SFontPool.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"
#include "platform/kit/window/SWindowWidget.h"
#include "platform/kit/window/deferred_delete.h"
#include "platform/kit/window/qt_key_map.h"
#include "platform/win32/core/debug.h"

namespace SOUI {
namespace {

SWindow* g_capture = nullptr;

Qt::CursorShape CursorShape(const std::wstring& name) {
  static const std::pair<const wchar_t*, Qt::CursorShape> kShapes[] = {
      {L"hand", Qt::PointingHandCursor}, {L"ibeam", Qt::IBeamCursor},      {L"cross", Qt::CrossCursor},
      {L"wait", Qt::WaitCursor},         {L"help", Qt::WhatsThisCursor},   {L"sizewe", Qt::SizeHorCursor},
      {L"sizens", Qt::SizeVerCursor},    {L"sizenesw", Qt::SizeBDiagCursor}, {L"sizenwse", Qt::SizeFDiagCursor},
      {L"sizeall", Qt::SizeAllCursor},
  };
  for (const auto& [n, shape] : kShapes)
    if (name == n) return shape;
  return Qt::ArrowCursor;
}

// A cursor image of the resources ("CURSOR:pen"), its hot spot in the middle; the arrow when
// the resource is missing.
QCursor ResourceCursor(const std::wstring& address) {
  static std::map<std::wstring, QCursor> cache;
  std::wstring key = ToUpperW(address);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  SResProviderMgr* res = SResProviderMgr::Current();
  QPixmap pixmap;
  QByteArray data = res ? res->GetRawBufferByAddress(address, L"CURSOR") : QByteArray();
  QCursor cursor = !data.isEmpty() && pixmap.loadFromData(data) ? QCursor(pixmap) : QCursor(Qt::ArrowCursor);
  cache.emplace(key, cursor);
  return cursor;
}

int QtTextFlags(UINT format) {
  int flags = 0;
  if (format & DT_CENTER) flags |= Qt::AlignHCenter;
  else if (format & DT_RIGHT) flags |= Qt::AlignRight;
  if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  return flags;
}

}  // namespace

bool ParseAccelerator(const std::wstring& text, UINT* vk, UINT* modifiers) {
  UINT mods = 0;
  std::wstring key;
  for (const std::wstring& part : SplitW(ToLowerW(text), L'+')) {
    std::wstring p = TrimW(part);
    if (p == L"ctrl") mods |= MK_CONTROL;
    else if (p == L"shift") mods |= MK_SHIFT;
    else if (p == L"alt") mods |= kModAlt;
    else key = p;
  }
  static const std::pair<const wchar_t*, UINT> kNames[] = {
      {L"enter", VK_RETURN}, {L"return", VK_RETURN}, {L"esc", VK_ESCAPE},   {L"escape", VK_ESCAPE},
      {L"space", VK_SPACE},  {L"tab", VK_TAB},       {L"delete", VK_DELETE}, {L"back", VK_BACK},
      {L"left", VK_LEFT},    {L"right", VK_RIGHT},   {L"up", VK_UP},         {L"down", VK_DOWN},
  };
  for (const auto& [name, code] : kNames) {
    if (key == name) {
      *vk = code;
      *modifiers = mods;
      return true;
    }
  }
  if (key.size() == 1 && std::iswalnum(key[0])) {
    *vk = static_cast<UINT>(std::towupper(key[0]));
    *modifiers = mods;
    return true;
  }
  if (key.size() >= 2 && key[0] == L'f') {
    int n;
    if (ParseKitInt(key.substr(1), &n) && n >= 1 && n <= 24) {
      *vk = VK_F1 + static_cast<UINT>(n - 1);
      *modifiers = mods;
      return true;
    }
  }
  return false;
}

SWindow::SWindow() : layout_(CreateLayout(L"")), widget_(std::make_unique<SWindowWidget>(this)) {
  events_.addEvent<EventCmd>();
  events_.addEvent<EventSwndMouseHover>();
  events_.addEvent<EventSwndMouseLeave>();
}

SWindow::~SWindow() {
  if (g_capture == this) g_capture = nullptr;
  // Children's widgets live inside ours: they go first.
  for (SWindow* child : children_) delete child;
  children_.clear();
  for (SWindow* part : parts_) delete part;
  parts_.clear();
  widget_.reset();
}

SWindow* SWindow::GetRoot() {
  SWindow* w = this;
  while (w->parent_) w = w->parent_;
  return w;
}

SWindow* SWindow::GetChild(int index) const {
  if (index < 0 || index >= GetChildrenCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

QWidget* SWindow::GetWidget() const { return widget_.get(); }

void SWindow::InsertChild(SWindow* child, SWindow* after) {
  if (!child) return;
  auto pos = children_.end();
  if (after) {
    auto it = std::find(children_.begin(), children_.end(), after);
    if (it != children_.end()) pos = it + 1;
  }
  pos = children_.insert(pos, child);
  Adopt(child);
  auto next = pos + 1;
  if (next != children_.end()) child->widget_->stackUnder((*next)->widget_.get());
  else StackOnTop(child);
  RequestRelayout();
}

void SWindow::InsertPart(SWindow* part) {
  parts_.push_back(part);
  Adopt(part);
  part->widget_->raise();
}

void SWindow::Adopt(SWindow* child) {
  child->parent_ = this;
  child->widget_->setParent(widget_.get());
  child->PropagateContainer(container_, scale_);
  child->widget_->setVisible(child->visible_);
  child->SyncWidgetGeometry();
}

void SWindow::StackOnTop(SWindow* child) {
  child->widget_->raise();
  for (SWindow* part : parts_) part->widget_->raise();
}

bool SWindow::RemoveChild(SWindow* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return false;
  children_.erase(it);
  child->widget_->hide();
  child->widget_->setParent(nullptr);
  child->parent_ = nullptr;
  child->PropagateContainer(nullptr, child->scale_);
  RequestRelayout();
  return true;
}

bool SWindow::DestroyChild(SWindow* child) {
  if (std::find(children_.begin(), children_.end(), child) == children_.end()) return false;
  child->SendDestroyTree();
  RemoveChild(child);
  DeleteWindowLater(child);
  return true;
}

void SWindow::DestroyAllChildren() {
  while (!children_.empty()) DestroyChild(children_.back());
}

BOOL SWindow::CreateChildren(pugi::xml_node node) {
  SObjectFactoryMgr* factories = SObjectFactoryMgr::Current();
  for (pugi::xml_node child : node.children()) {
    if (child.type() != pugi::node_element) continue;
    std::wstring tag = Utf8ToW(child.name());
    if (EqualNoCase(tag, L"include")) {
      // Another layout's children, made here.
      pugi::xml_document doc;
      SResProviderMgr* res = SResProviderMgr::Current();
      std::wstring src = Utf8ToW(child.attribute("src").value());
      if (src.find(L':') == std::wstring::npos) src = L"LAYOUT:" + src;
      if (res && res->LoadXmlDoc(doc, src)) CreateChildren(doc.document_element());
      continue;
    }
    SWindow* w = factories ? factories->CreateObjectAs<SWindow>(tag, Window) : nullptr;
    if (!w) continue;  // elements of other kinds belong to the control that reads them
    InsertChild(w);
    w->InitFromXml(child);
  }
  return TRUE;
}

SWindow* SWindow::CreateChildren(const std::wstring& xml) {
  pugi::xml_document doc;
  std::string text = "<children>" + WToUtf8(xml) + "</children>";
  if (!doc.load_buffer(text.data(), text.size())) return nullptr;
  int before = GetChildrenCount();
  CreateChildren(doc.document_element());
  return GetChildrenCount() > before ? GetLastChild() : nullptr;
}

SWindow* SWindow::FindChildByName(const std::wstring& name, int depth) const {
  if (depth == 0 || name.empty()) return nullptr;
  for (SWindow* c : children_)
    if (c->GetName() == name) return c;
  for (SWindow* c : children_)
    if (SWindow* found = c->FindChildByName(name, depth < 0 ? -1 : depth - 1)) return found;
  return nullptr;
}

SWindow* SWindow::FindChildByID(int id, int depth) const {
  if (depth == 0) return nullptr;
  for (SWindow* c : children_)
    if (c->GetID() == id) return c;
  for (SWindow* c : children_)
    if (SWindow* found = c->FindChildByID(id, depth < 0 ? -1 : depth - 1)) return found;
  return nullptr;
}

void SWindow::ReportFindMiss(LPCWSTR className, const std::wstring& name, int depth) const {
  wchar_t buf[512];
  std::swprintf(buf, 512, L"FindChildByName2 Failed, no window of class [%ls] with name of [%ls] was found within [%d] levels\n",
                className, name.c_str(), depth);
  OutputDebugStringW(buf);
}

void SWindow::DeliverMouse(UINT msg, WPARAM keys, CPoint pt) {
  LPARAM lp = MAKELPARAM(pt.x, pt.y);
  if (container_ && msg == WM_MOUSEMOVE) container_->OnSwndMouseMove(this, pt);
  if (container_) {
    MSG m{GetHostHwnd(), msg, keys, lp, 0, {pt.x, pt.y}};
    if (container_->PreTranslateMessage(&m)) return;
  }
  SSendMessage(msg, keys, lp);
}

void SWindow::BringWindowToTop() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  auto it = std::find(sib.begin(), sib.end(), this);
  if (it == sib.end()) {  // a part: above the content already
    widget_->raise();
    return;
  }
  sib.erase(it);
  sib.push_back(this);
  parent_->StackOnTop(this);
}

SWindow::HandlerScope::~HandlerScope() {
  if (--window_->handlersRunning_ == 0 && window_->awaitingDelete_) DeleteWaitingWindowsSoon();
}

bool SWindow::IsTreeBusy() const {
  if (handlersRunning_ > 0) return true;
  for (const SWindow* c : children_)
    if (c->IsTreeBusy()) return true;
  for (const SWindow* p : parts_)
    if (p->IsTreeBusy()) return true;
  return false;
}

void SWindow::MarkTreeAwaitingDelete() {
  awaitingDelete_ = true;
  for (SWindow* c : children_) c->MarkTreeAwaitingDelete();
  for (SWindow* p : parts_) p->MarkTreeAwaitingDelete();
}

void SWindow::SendDestroyTree() {
  SSendMessage(WM_DESTROY);
  for (int i = 0; i < GetChildrenCount(); ++i) GetChild(i)->SendDestroyTree();
  for (SWindow* part : parts_) part->SendDestroyTree();
}

void SWindow::SetContainer(ISwndContainer* container) { PropagateContainer(container, scale_); }

void SWindow::PropagateContainer(ISwndContainer* container, int scale) {
  container_ = container;
  if (scale != scale_) OnSetScale(scale);
  for (SWindow* c : children_) c->PropagateContainer(container, scale);
  for (SWindow* p : parts_) p->PropagateContainer(container, scale);
}

HRESULT SWindow::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  HRESULT hr = SObject::SetAttribute(name, value, loading);
  if (hr != E_NOTIMPL) return hr;
  std::wstring n = ToLowerW(name);
  hr = layoutParam_.SetAttribute(name, value);
  if (hr == E_NOTIMPL) {
    if (n == L"layout") {
      layout_ = CreateLayout(value);
      hr = S_OK;
    } else if (n == L"gravity") {
      // The container's gravity belongs to its box layout; "layout" may come later.
      hr = layout_->SetAttribute(name, value);
      if (hr == E_NOTIMPL) hr = S_OK;
      pendingGravity_ = value;
    } else {
      hr = style_.SetAttribute(name, value);
      if (hr != E_NOTIMPL && n == L"cursor") ApplyCursor();
    }
  }
  if (hr == E_NOTIMPL) {
    hr = S_FALSE;
    if (n == L"skin") skinName_ = value;
    else if (n == L"class") {
      ApplyStyleClass(value);
      hr = S_OK;
    } else if (n == L"text") {
      rawText_ = SNamedString::Instance().Resolve(value);
      text_ = STranslatorMgr::Instance().tr(rawText_);
      hr = S_OK;
    } else if (n == L"tip") tip_ = SNamedString::Instance().Resolve(value);
    else if (n == L"visible" || n == L"show") SetVisible(ParseKitBool(value));
    else if (n == L"enable") EnableWindow(ParseKitBool(value));
    else if (n == L"focusable") {
      focusable_ = ParseKitBool(value);
      widget_->setFocusPolicy(focusable_ ? Qt::StrongFocus : Qt::NoFocus);
    } else if (n == L"data") userData_ = static_cast<ULONG_PTR>(KitIntOr(value, 0));
    else if (n == L"accel") {
      if (!ParseAccelerator(value, &accelKey_, &accelModifiers_)) return E_INVALIDARG;
    } else if (n == L"maxwidth") {
      if (!maxWidth_.parseString(value)) return E_INVALIDARG;
      hr = S_OK;
    } else if (n == L"check") SetCheck(ParseKitBool(value));
    else if (n == L"hottrack") {
      // Hover is always tracked.
    } else return E_NOTIMPL;
  }
  if (n == L"layout" && !pendingGravity_.empty()) layout_->SetAttribute(L"gravity", pendingGravity_);
  if (!loading && SUCCEEDED(hr)) {
    if (hr == S_OK) RequestRelayout();
    Invalidate();
  }
  return hr;
}

bool SWindow::ApplyStyleClass(const std::wstring& className) {
  const StyleAttributes* attrs = SStylePoolMgr::Instance().GetStyle(className);
  if (!attrs) return false;
  for (const auto& [n, v] : *attrs) SetAttribute(n, v, TRUE);
  return true;
}

BOOL SWindow::InitFromXml(pugi::xml_node node) {
  if (!node) return FALSE;
  const SObjectDefaults::Attributes& defaults = SObjectDefaults::Get(Utf8ToW(node.name()), Window);
  for (const auto& [n, v] : defaults)
    if (EqualNoCase(n, L"class")) ApplyStyleClass(v);
  for (const auto& [n, v] : defaults)
    if (!EqualNoCase(n, L"class") && !node.attribute(WToUtf8(n).c_str())) SetAttribute(n, v, TRUE);
  // The class gives defaults; the element's own attributes override them.
  if (pugi::xml_attribute cls = node.attribute("class")) ApplyStyleClass(Utf8ToW(cls.value()));
  for (pugi::xml_attribute a : node.attributes()) {
    if (std::string_view(a.name()) == "class") continue;
    SetAttribute(Utf8ToW(a.name()), Utf8ToW(a.value()), TRUE);
  }
  std::wstring inner = Utf8ToW(node.text().get());
  if (!TrimW(inner).empty()) {
    rawText_ = SNamedString::Instance().Resolve(TrimW(inner));
    text_ = STranslatorMgr::Instance().tr(rawText_);
  }
  SSendMessage(WM_CREATE);
  CreateChildren(node);
  OnInitFinished(node);
  RequestRelayout();
  return TRUE;
}

LRESULT SWindow::SSendMessage(UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) {
  HandlerScope running(this);
  BOOL savedHandled = msgHandled_;
  LRESULT result = 0;
  BOOL done = ProcessSwndMessage(msg, wParam, lParam, result);
  msgHandled_ = savedHandled;
  if (handled) *handled = done;
  return result;
}

BOOL SWindow::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  UINT flags = static_cast<UINT>(wParam);
  SetMsgHandled(TRUE);
  result = 0;
  switch (msg) {
    case WM_PAINT: OnPaint(reinterpret_cast<IRenderTarget*>(wParam)); break;
    case WM_CREATE: result = OnCreate(reinterpret_cast<void*>(lParam)); break;
    case WM_DESTROY: OnDestroy(); break;
    case WM_SIZE: OnSize(flags, CSize(LOWORD(lParam), HIWORD(lParam))); break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); break;
    case WM_ENABLE: OnEnable(static_cast<BOOL>(wParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(flags, pt); break;
    case WM_LBUTTONUP: OnLButtonUp(flags, pt); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, pt); break;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, pt); break;
    case WM_RBUTTONUP: OnRButtonUp(flags, pt); break;
    case WM_MOUSEMOVE: OnMouseMove(flags, pt); break;
    case WM_MOUSEHOVER: OnMouseHover(flags, pt); break;
    case WM_MOUSELEAVE: OnMouseLeave(); break;
    case WM_MOUSEWHEEL: result = OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), pt); break;
    case WM_TIMER: OnTimer(static_cast<UINT_PTR>(wParam)); break;
    case WM_SETFOCUS: OnSetFocus(); break;
    case WM_KILLFOCUS: OnKillFocus(); break;
    case WM_KEYDOWN: OnKeyDown(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_KEYUP: OnKeyUp(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_CHAR: OnChar(flags, LOWORD(lParam), HIWORD(lParam)); break;
    case WM_GETDLGCODE: result = OnGetDlgCode(); break;
    case WM_SETCURSOR: result = OnSetCursor(pt); break;
    case UM_SETLANGUAGE:
      if (!rawText_.empty()) {
        std::wstring raw = rawText_;
        SetWindowText(STranslatorMgr::Instance().tr(raw));
        rawText_ = raw;
      }
      for (SWindow* c : children_) c->SSendMessage(UM_SETLANGUAGE, wParam, lParam);
      break;
    case UM_SETSCALE:
      OnSetScale(static_cast<int>(wParam));
      for (SWindow* c : children_) c->SSendMessage(UM_SETSCALE, wParam, lParam);
      for (SWindow* p : parts_) p->SSendMessage(UM_SETSCALE, wParam, lParam);
      break;
    default: return FALSE;
  }
  return IsMsgHandled();
}

BOOL SWindow::FireEvent(EventArgs& evt) {
  HandlerScope running(this);
  if (events_.isEventMuted(evt.GetEventID())) return FALSE;
  events_.FireEvent(evt);
  if (evt.handled) return TRUE;
  if (evt.bubbleUp && container_) return container_->OnFireEvent(evt);
  return FALSE;
}

BOOL SWindow::FireCommand() {
  EventCmd evt(this);
  return FireEvent(evt);
}

CRect SWindow::GetClientRect() const {
  CRect rc = rcWindow_;
  rc.DeflateRect(style_.GetMargin(scale_));
  return rc;
}

CRect SWindow::GetChildrenLayoutRect() const {
  CRect rc = GetClientRect();
  rc.DeflateRect(style_.GetPadding(scale_));
  return rc;
}

void SWindow::Move(const CRect& rc) {
  if (rc == rcWindow_ && !layoutDirty_) return;
  bool resized = rc.Width() != rcWindow_.Width() || rc.Height() != rcWindow_.Height();
  rcWindow_ = rc;
  SyncWidgetGeometry();
  layoutDirty_ = false;
  LayoutChildren();
  if (resized) SSendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
}

void SWindow::Move(int x, int y, int cx, int cy) {
  if (cx < 0 || cy < 0) {
    CSize want = GetDesiredSize(-1, -1);
    if (cx < 0) cx = want.cx;
    if (cy < 0) cy = want.cy;
  }
  Move(CRect(x, y, x + cx, y + cy));
}

void SWindow::SyncWidgetGeometry() {
  CPoint origin = parent_ ? parent_->rcWindow_.TopLeft() : CPoint();
  widget_->setGeometry(rcWindow_.left - origin.x, rcWindow_.top - origin.y, rcWindow_.Width(), rcWindow_.Height());
  for (SWindow* c : children_) c->SyncWidgetGeometry();
  for (SWindow* p : parts_) p->SyncWidgetGeometry();
}

void SWindow::RequestRelayout() {
  layoutDirty_ = true;
  // A window whose size follows its content, or that sits in a box, moves its siblings too.
  SWindow* w = this;
  while (w->parent_ &&
         (w->layoutParam_.width.isWrapContent() || w->layoutParam_.height.isWrapContent() ||
          w->parent_->layout_->Name() != L"pos")) {
    w = w->parent_;
    w->layoutDirty_ = true;
  }
  if (w->parent_) w->parent_->layoutDirty_ = true;
  if (container_) container_->ScheduleRelayout();
}

void SWindow::UpdateLayout() {
  if (layoutDirty_) {
    layoutDirty_ = false;
    LayoutChildren();
  }
  for (SWindow* c : children_) c->UpdateLayout();
}

void SWindow::LayoutChildren() {
  if (!children_.empty()) layout_->LayoutChildren(this);
  OnChildrenLaidOut();
}

CSize SWindow::GetContentSize(int widthLimit) {
  if (text_.empty()) {
    ISkinObj* skin = GetSkin();
    return skin ? skin->GetSkinSize() : CSize();
  }
  QFontMetrics fm(GetFont()->Font());
  QString s = QString::fromStdWString(text_);
  UINT format = GetTextFormat();
  if (format & DT_SINGLELINE) return CSize(fm.horizontalAdvance(s), fm.height());
  int limit = widthLimit > 0 ? widthLimit : 100000;
  QRect r = fm.boundingRect(QRect(0, 0, limit, 100000), QtTextFlags(format), s);
  return CSize(r.width(), r.height());
}

CSize SWindow::GetDesiredSize(int widthLimit, int heightLimit) {
  CRect m = style_.GetMargin(scale_);
  CRect p = style_.GetPadding(scale_);
  int extraW = m.left + m.right + p.left + p.right;
  int extraH = m.top + m.bottom + p.top + p.bottom;
  int maxW = maxWidth_.isSpecified() ? maxWidth_.toPixelSize(scale_) : -1;
  int limit = widthLimit;
  if (maxW >= 0 && (limit < 0 || maxW < limit)) limit = maxW;
  int innerLimit = limit < 0 ? -1 : std::max(0, limit - extraW);
  CSize content;
  if (!children_.empty())
    content = layout_->MeasureChildren(this, innerLimit, heightLimit < 0 ? -1 : std::max(0, heightLimit - extraH));
  else
    content = GetContentSize(innerLimit);
  CSize size(content.cx + extraW, content.cy + extraH);
  if (maxW >= 0) size.cx = std::min<LONG>(size.cx, maxW);
  return size;
}

DWORD SWindow::ModifyState(DWORD add, DWORD remove, BOOL update) {
  DWORD old = state_;
  state_ = (state_ | add) & ~remove;
  if (update && old != state_) Invalidate();
  return old;
}

void SWindow::SetCheck(bool checked) {
  if (checked) ModifyState(WndState_Check, 0, TRUE);
  else ModifyState(0, WndState_Check, TRUE);
}

bool SWindow::IsVisible(BOOL checkParent) const {
  if (!visible_) return false;
  if (checkParent && parent_) return parent_->IsVisible(TRUE);
  return true;
}

void SWindow::SetVisible(BOOL visible, BOOL update) {
  bool v = visible != FALSE;
  if (v == visible_) return;
  visible_ = v;
  if (v) ModifyState(0, WndState_Invisible);
  else ModifyState(WndState_Invisible, 0);
  // A window outside a tree has no screen to show on yet.
  if (widget_->parentWidget()) widget_->setVisible(v);
  SSendMessage(WM_SHOWWINDOW, v, 0);
  if (!layoutParam_.display && parent_) parent_->RequestRelayout();
  if (update && parent_) parent_->Invalidate();
}

bool SWindow::IsDisabled(BOOL checkParent) const {
  if (state_ & WndState_Disable) return true;
  return checkParent && parent_ && parent_->IsDisabled(TRUE);
}

void SWindow::EnableWindow(BOOL enable, BOOL update) {
  if (enable) ModifyState(0, WndState_Disable, update);
  else ModifyState(WndState_Disable, 0, update);
  widget_->setEnabled(enable != FALSE);
  SSendMessage(WM_ENABLE, enable);
}

void SWindow::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

void SWindow::KillFocus() {
  if (widget_->hasFocus()) widget_->clearFocus();
}

bool SWindow::IsFocused() const { return widget_->hasFocus(); }

void SWindow::SetCapture() {
  if (g_capture && g_capture != this) g_capture->ReleaseCapture();
  g_capture = this;
  widget_->grabMouse();
}

void SWindow::ReleaseCapture() {
  if (g_capture != this) return;
  g_capture = nullptr;
  widget_->releaseMouse();
}

SWindow* SWindow::GetCapture() { return g_capture; }

void SWindow::SetWindowText(const std::wstring& text) {
  rawText_.clear();  // text set by code is not the layout's: a language change leaves it
  if (text == text_) return;
  text_ = text;
  if (layoutParam_.width.isWrapContent() || layoutParam_.height.isWrapContent()) RequestRelayout();
  Invalidate();
}

ISkinObj* SWindow::GetSkin() const { return NamedSkin(skinName_); }

ISkinObj* SWindow::NamedSkin(const std::wstring& name) const { return NamedSkin(name, scale_); }

ISkinObj* SWindow::NamedSkin(const std::wstring& name, int scale) const {
  if (name.empty()) return nullptr;
  if (SSkinPool* own = container_ ? container_->GetOwnSkinPool() : nullptr)
    if (ISkinObj* skin = own->GetSkin(name, scale)) return skin;
  return GetBuiltinSkin(name, scale);
}

IFont* SWindow::GetFont() const { return SFontPool::Instance().GetFont(style_.font, scale_); }

void SWindow::Invalidate() { widget_->update(); }

void SWindow::PaintNow() {
  if (widget_->isVisible()) {
    widget_->repaint();
    return;
  }
  IRenderTarget rt(std::max(1, rcWindow_.Width()), std::max(1, rcWindow_.Height()));
  rt.OffsetViewportOrg(-rcWindow_.left, -rcWindow_.top);
  SSendMessage(WM_PAINT, reinterpret_cast<WPARAM>(&rt));
}

BOOL SWindow::SetTimer(UINT_PTR id, UINT elapse) {
  KillTimer(id);
  int qtId = widget_->startTimer(static_cast<int>(elapse));
  if (qtId == 0) return FALSE;
  timers_[id] = qtId;
  return TRUE;
}

void SWindow::KillTimer(UINT_PTR id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  widget_->killTimer(it->second);
  timers_.erase(it);
}

void SWindow::ApplyCursor() { SetCursorShape(style_.cursor); }

void SWindow::SetCursorShape(const std::wstring& name) {
  if (name.find(L':') != std::wstring::npos) {
    widget_->setCursor(ResourceCursor(name));
    return;
  }
  Qt::CursorShape shape = CursorShape(ToLowerW(name));
  if (widget_->cursor().shape() != shape) widget_->setCursor(shape);
}

BOOL SWindow::OnSetCursor(CPoint) {
  ApplyCursor();
  return TRUE;
}

void SWindow::BeforePaint(IRenderTarget* rt) {
  rt->SelectFont(GetFont());
  COLORREF text = style_.GetTextColor(StateToIndex(state_));
  rt->SetTextColor(text);
}

void SWindow::OnPaint(IRenderTarget* rt) {
  QPainter* p = rt->Painter();
  p->save();
  p->setOpacity(p->opacity() * style_.alpha / 255.0);
  bool rounded = style_.round.x > 0 || style_.round.y > 0;
  if (rounded) {
    CRect rc = rcWindow_;
    QPainterPath path;
    path.addRoundedRect(QRectF(rc.left, rc.top, rc.Width(), rc.Height()), style_.round.x, style_.round.y);
    p->setRenderHint(QPainter::Antialiasing);
    p->setClipPath(path, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  BeforePaint(rt);
  OnDrawBackground(rt);
  OnDrawContent(rt);
  p->restore();
}

void SWindow::OnDrawBackground(IRenderTarget* rt) {
  if (style_.crBkgnd != CR_INVALID) rt->FillSolidRect(rcWindow_, style_.crBkgnd);
  if (ISkinObj* skin = GetSkin()) skin->DrawByState(rt, rcWindow_, state_);
  if (style_.crBorder != CR_INVALID) rt->DrawRectangle(rcWindow_, style_.crBorder);
}

void SWindow::OnDrawContent(IRenderTarget* rt) {
  if (text_.empty()) return;
  CRect rc;
  GetTextRect(&rc);
  rt->DrawText(text_, &rc, GetTextFormat());
}

void SWindow::GetTextRect(RECT* rc) const { *rc = GetChildrenLayoutRect(); }

void SWindow::BeforePaintEx(IRenderTarget* rt) {
  rt->SelectFont(GetFont());
  rt->SetTextColor(style_.GetTextColor(0));
}

void SWindow::OnColorize(COLORREF cr) {
  for (SWindow* c : children_) c->OnColorize(cr);
}

bool SWindow::OnUpdateToolTip(CPoint, ToolTipInfo& info) {
  if (tip_.empty()) return false;
  info.swnd = this;
  info.cookie = 0;
  info.rcTarget = rcWindow_;
  info.text = tip_;
  return true;
}

void SWindow::OnDestroy() {
  for (auto& [id, qtId] : timers_) widget_->killTimer(qtId);
  timers_.clear();
  ReleaseCapture();
  if (container_) container_->OnSwndDestroying(this);
}

void SWindow::OnSize(UINT, CSize) { SetMsgHandled(FALSE); }

void SWindow::OnShowWindow(BOOL show, UINT) {
  for (SWindow* c : children_)
    if (c->visible_) c->SSendMessage(WM_SHOWWINDOW, show, 1);
}

void SWindow::OnEnable(BOOL) { Invalidate(); }

void SWindow::OnLButtonDown(UINT, CPoint) {
  if (focusable_) SetFocus();
  ModifyState(WndState_PushDown, 0, TRUE);
}

void SWindow::OnLButtonUp(UINT, CPoint pt) {
  bool pushed = (state_ & WndState_PushDown) != 0;
  ModifyState(0, WndState_PushDown, TRUE);
  if (!pushed || !rcWindow_.PtInRect(pt)) return;
  if (GetID() != 0 || !GetName().empty()) FireCommand();
}

void SWindow::OnLButtonDblClk(UINT flags, CPoint pt) { OnLButtonDown(flags, pt); }
void SWindow::OnRButtonDown(UINT, CPoint) { SetMsgHandled(FALSE); }
void SWindow::OnRButtonUp(UINT, CPoint) { SetMsgHandled(FALSE); }
void SWindow::OnMouseMove(UINT, CPoint) {}
void SWindow::OnMouseHover(UINT, CPoint) {
  ModifyState(WndState_Hover, 0, TRUE);
  EventSwndMouseHover evt(this);
  evt.bubbleUp = false;  // about this control only, as a tip bubble wants it
  FireEvent(evt);
}

void SWindow::OnMouseLeave() {
  ModifyState(0, WndState_Hover, TRUE);
  EventSwndMouseLeave evt(this);
  evt.bubbleUp = false;
  FireEvent(evt);
}

BOOL SWindow::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  // A window that takes no wheel hands it on to its parents, whether it came from the input or
  // from code, until one takes it.
  BOOL handled = FALSE;
  LRESULT result = FALSE;
  if (parent_)
    result = parent_->SSendMessage(WM_MOUSEWHEEL, MAKELONG(static_cast<WORD>(flags), static_cast<WORD>(delta)),
                                   MAKELPARAM(pt.x, pt.y), &handled);
  SetMsgHandled(handled);
  return static_cast<BOOL>(result);
}

void SWindow::OnTimer(UINT_PTR) { SetMsgHandled(FALSE); }
void SWindow::OnSetFocus() { Invalidate(); }
void SWindow::OnKillFocus() { Invalidate(); }
void SWindow::OnKeyDown(UINT, UINT, UINT) { SetMsgHandled(FALSE); }
void SWindow::OnKeyUp(UINT, UINT, UINT) { SetMsgHandled(FALSE); }
void SWindow::OnChar(UINT, UINT, UINT) { SetMsgHandled(FALSE); }

void SWindow::OnSetScale(int scale) {
  if (scale == scale_) return;
  scale_ = scale;
  RequestRelayout();
  Invalidate();
}

}  // namespace SOUI
