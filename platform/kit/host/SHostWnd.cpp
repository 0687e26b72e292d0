#include "platform/kit/host/SHostWnd.h"

#include <QRegion>

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWindow>

#include <algorithm>

#include "platform/kit/host/SApplication.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/kit/host/SHostWidget.h"
#include "platform/kit/host/translucency.h"
#include "platform/kit/host/see_through.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/shared_section.h"
#include "platform/kit/window/deferred_delete.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/pointer_state.h"

namespace SOUI {
namespace {

constexpr int kTimelineIntervalMs = 10;
constexpr DWORD kDefaultStyle = WS_POPUP | WS_CLIPCHILDREN;

// The first visible, enabled window of the tree whose "accel" is the key.
SWindow* FindAccelTarget(SWindow* w, UINT vk, UINT mods) {
  if (!w->IsVisible() || w->IsDisabled()) return nullptr;
  if (w->GetAccelKey() == vk && w->GetAccelModifiers() == mods) return w;
  for (int i = 0; i < w->GetChildrenCount(); ++i)
    if (SWindow* found = FindAccelTarget(w->GetChild(i), vk, mods)) return found;
  return nullptr;
}

// A disabled window gets no mouse of its own, so the pointer over it reaches its parent; its tip
// still belongs to it: the innermost shown, disabled window under the point below `w`, or `w`.
SWindow* DisabledWindowUnder(SWindow* w, CPoint pt) {
  for (int i = w->GetChildrenCount() - 1; i >= 0; --i) {
    SWindow* child = w->GetChild(i);
    if (child->IsVisible() && child->IsDisabled() && child->GetWindowRect().PtInRect(pt))
      return DisabledWindowUnder(child, pt);
  }
  return w;
}

// "w,h" into two sizes; another form changes nothing.
void ParseSizePair(const std::wstring& value, SLayoutSize& w, SLayoutSize& h) {
  std::vector<std::wstring> parts = SplitW(value, L',');
  if (parts.size() != 2) return;
  w.parseString(parts[0]);
  h.parseString(parts[1]);
}

// The pool of a layout's section: the entries it shares with other layouts first, then its own,
// which replace a shared one of the same name.
template <class Pool>
CAutoRefPtr<Pool> SectionPool(pugi::xml_node section, int (Pool::*load)(pugi::xml_node)) {
  CAutoRefPtr<Pool> pool = AdoptRef(new Pool);
  pugi::xml_document holder;
  if (pugi::xml_node shared = SharedSectionEntries(section, holder)) (pool.get()->*load)(shared);
  (pool.get()->*load)(section);
  return pool;
}

}  // namespace

SHostWnd::SHostWnd(const std::wstring& layout)
    : layoutName_(layout),
      widget_(std::make_unique<SHostWidget>(this)),
      context_(std::make_unique<QObject>()),
      root_(std::make_unique<SWindow>()) {
  root_->GetWidget()->setParent(widget_.get());
  root_->GetWidget()->show();
  root_->SetContainer(this);
}

SHostWnd::~SHostWnd() {
  if (m_hWnd) ::DestroyWindow(m_hWnd);
  if (stylePool_) SStylePoolMgr::Instance().PopStylePool(stylePool_);
  if (skinPool_) SSkinPoolMgr::Instance().PopSkinPool(skinPool_);
  // The host may be deleted from inside one of its controls' handlers (a self-deleting window
  // closed by its own button): the tree and the widget go when the event loop runs again.
  context_.reset();
  seeThrough_.reset();
  root_->SetContainer(nullptr);
  widget_->hide();
  widget_->Detach();
  DeleteWindowLater(root_.release(), widget_.release());
}

HWND SHostWnd::Create(HWND owner, DWORD style, DWORD exStyle, int x, int y, int cx, int cy) {
  if (m_hWnd) return m_hWnd;
  return CreateNative(widget_.get(), std::wstring(), style, exStyle, x, y, cx, cy, owner);
}

HWND SHostWnd::Create(HWND owner, int x, int y, int cx, int cy) {
  return Create(owner, kDefaultStyle, 0, x, y, cx, cy);
}

QWidget* SHostWnd::GetHostWidget() const { return widget_.get(); }

SMessageLoop* SHostWnd::GetMsgLoop() {
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetMsgLoop() : nullptr;
}

BOOL SHostWnd::InitFromXml(pugi::xml_node node) {
  if (!node) return FALSE;
  for (pugi::xml_attribute a : node.attributes()) {
    std::wstring name = ToLowerW(Utf8ToW(a.name()));
    std::wstring value = Utf8ToW(a.value());
    if (name == L"title") SetWindowText(STranslatorMgr::Instance().tr(SNamedString::Instance().Resolve(value)));
    else if (name == L"bigicon" || name == L"smallicon") AddWindowIcon(value);
    else if (name == L"translucent") translucent_ = ParseKitBool(value);
    else if (name == L"alpha") alpha_ = static_cast<BYTE>(KitIntOr(value, 255));
    else if (name == L"resizable") resizable_ = ParseKitBool(value);
    else if (name == L"maxfullscreen") maxFullScreen_ = ParseKitBool(value);
    else if (name == L"margin") {
      std::vector<std::wstring> parts = SplitW(value, L',');
      if (parts.size() == 1) parts.assign(4, parts[0]);
      if (parts.size() == 4)
        for (int i = 0; i < 4; ++i) resizeMargin_[i].parseString(parts[i]);
    }
    else if (name == L"appwnd") {
      ModifyStyleEx(ParseKitBool(value) ? 0 : WS_EX_APPWINDOW, ParseKitBool(value) ? WS_EX_APPWINDOW : 0);
    } else if (name == L"toolwindow") {
      ModifyStyleEx(ParseKitBool(value) ? 0 : WS_EX_TOOLWINDOW, ParseKitBool(value) ? WS_EX_TOOLWINDOW : 0);
    } else {
      SetSizeAttribute(name, value);
    }
  }
  widget_->setAttribute(Qt::WA_TranslucentBackground, translucent_);
  if (translucent_ && !seeThrough_) seeThrough_ = std::make_unique<SeeThroughShape>(widget_.get());
  else if (!translucent_) seeThrough_.reset();
  // A window built again leaves the pools of its previous layout.
  if (skinPool_) SSkinPoolMgr::Instance().PopSkinPool(std::exchange(skinPool_, {}));
  if (stylePool_) SStylePoolMgr::Instance().PopStylePool(std::exchange(stylePool_, {}));
  if (pugi::xml_node skins = node.child("skin")) {
    skinPool_ = SectionPool(skins, &SSkinPool::LoadSkins);
    SSkinPoolMgr::Instance().PushSkinPool(skinPool_);
  }
  if (pugi::xml_node styles = node.child("style")) {
    stylePool_ = SectionPool(styles, &SStylePool::Init);
    SStylePoolMgr::Instance().PushStylePool(stylePool_);
  }
  root_->DestroyAllChildren();
  if (pugi::xml_node root = node.child("root")) root_->InitFromXml(root);
  return TRUE;
}

bool SHostWnd::SetSizeAttribute(const std::wstring& name, const std::wstring& value) {
  if (name == L"width") width_.parseString(value);
  else if (name == L"height") height_.parseString(value);
  else if (name == L"size") ParseSizePair(value, width_, height_);
  else if (name == L"minsize") ParseSizePair(value, minSize_[0], minSize_[1]);
  else return false;
  return true;
}

HRESULT SHostWnd::SetHostAttribute(const std::wstring& name, const std::wstring& value) {
  return SetSizeAttribute(ToLowerW(name), value) ? S_OK : E_NOTIMPL;
}

int SHostWnd::OnCreate(CREATESTRUCTW* cs) {
  if (!layoutName_.empty()) {
    pugi::xml_document doc;
    SResProviderMgr* res = SResProviderMgr::Current();
    if (!res || !res->LoadXmlDoc(doc, layoutName_)) {
      OutputDebugStringW((L"host window: layout \"" + layoutName_ + L"\" not found\n").c_str());
      return -1;
    }
    if (!InitFromXml(doc.document_element())) return -1;
  }
  if (SApplication* app = SApplication::getSingletonPtr(); app && app->GetToolTipFactory()) {
    tooltip_ = app->GetToolTipFactory()->CreateToolTip(m_hWnd);
    if (SMessageLoop* loop = GetMsgLoop()) loop->AddMessageFilter(tooltip_);
  }
  // A window made without a size takes its layout's.
  int scale = GetScale();
  CSize size = LayoutSize(scale);
  int cx = cs && cs->cx > 0 ? cs->cx : size.cx;
  int cy = cs && cs->cy > 0 ? cs->cy : size.cy;
  widget_->resize(cx, cy);
  root_->Move(CRect(0, 0, cx, cy));
  return 0;
}

void SHostWnd::OnDestroy() {
  if (tooltip_) {
    if (SMessageLoop* loop = GetMsgLoop()) loop->RemoveMessageFilter(tooltip_);
    if (SApplication* app = SApplication::getSingletonPtr(); app && app->GetToolTipFactory())
      app->GetToolTipFactory()->DestroyToolTip(tooltip_);
    tooltip_ = nullptr;
  }
  if (timelineTimer_) timelineTimer_->stop();
  timelines_.clear();
  root_->DestroyAllChildren();
  widget_->hide();
}

BOOL SHostWnd::ProcessWindowMessage(HWND, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD) {
  switch (msg) {
    case WM_CREATE:
      result = OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      result = 0;
      return TRUE;
    case WM_SIZE:
      root_->Move(CRect(0, 0, LOWORD(lParam), HIWORD(lParam)));
      ShapeWithoutCompositor();
      result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      OnSysCommand(wParam);
      result = 0;
      return TRUE;
    case WM_NCLBUTTONDBLCLK:
      if (wParam == HTCAPTION) OnSysCommand(widget_->isMaximized() ? SC_RESTORE : SC_MAXIMIZE);
      result = 0;
      return TRUE;
    case WM_SHOWWINDOW:
      root_->SSendMessage(WM_SHOWWINDOW, wParam, 0);
      if (wParam) widget_->setWindowOpacity(alpha_ / 255.0);
      return FALSE;
    default: return FALSE;
  }
}

CSize SHostWnd::LayoutSize(int scale) {
  CSize want;
  if (!width_.isSpecified() || !height_.isSpecified()) want = root_->GetDesiredSize(-1, -1);
  int cx = width_.isSpecified() ? width_.toPixelSize(scale) : want.cx;
  int cy = height_.isSpecified() ? height_.toPixelSize(scale) : want.cy;
  return CSize(cx, cy);
}

bool SHostWnd::IsAutoSize() const { return width_.isWrapContent() || height_.isWrapContent(); }

void SHostWnd::SetScale(int scale) {
  root_->SSendMessage(UM_SETSCALE, static_cast<WPARAM>(scale));
  UpdateLayout();
}

CSize SHostWnd::GetMinSize(int scale) const {
  return CSize(minSize_[0].isSpecified() ? minSize_[0].toPixelSize(scale) : 0,
               minSize_[1].isSpecified() ? minSize_[1].toPixelSize(scale) : 0);
}

void SHostWnd::ShapeWithoutCompositor() {
  if (!translucent_ || TranslucencyShows()) return;
  CRect inner = root_->GetWindowRect();
  inner.DeflateRect(root_->GetStyle().GetMargin(root_->GetScale()));
  const QRegion frame(inner.left, inner.top, inner.Width(), inner.Height());
  widget_->setMask(frame);
  // The mask cuts the picture only: until the next picture shapes the window again, a click on
  // its new part would reach the window under it.
  if (seeThrough_) seeThrough_->TakeMouseWhereCut(frame);
}

void SHostWnd::UpdateLayout() {
  relayoutPending_ = false;
  if (IsAutoSize() && m_hWnd) {
    CSize size = LayoutSize(GetScale());
    CSize current(widget_->width(), widget_->height());
    if (width_.isSpecified()) size.cx = current.cx;
    if (height_.isSpecified()) size.cy = current.cy;
    if (!(size == current)) {
      widget_->resize(size.cx, size.cy);
      root_->Move(CRect(0, 0, size.cx, size.cy));
    }
  }
  root_->UpdateLayout();
}

void SHostWnd::ScheduleRelayout() {
  if (relayoutPending_) return;
  relayoutPending_ = true;
  QMetaObject::invokeMethod(
      context_.get(), [this] { if (relayoutPending_) UpdateLayout(); }, Qt::QueuedConnection);
}

void SHostWnd::OnSysCommand(WPARAM command) {
  QWindow* window = widget_->windowHandle();
  switch (command & 0xFFF0) {
    case SC_MOVE:
      if (window) window->startSystemMove();
      break;
    case SC_MINIMIZE: ShowWindow(SW_MINIMIZE); break;
    case SC_MAXIMIZE:
      if (maxFullScreen_) widget_->showFullScreen();
      else ShowWindow(SW_SHOWMAXIMIZED);
      break;
    case SC_RESTORE: ShowWindow(SW_RESTORE); break;
    case SC_CLOSE: PostMessage(WM_CLOSE); break;
    default: break;
  }
}

Qt::Edges SHostWnd::ResizeEdges(CPoint pt) const {
  Qt::Edges edges;
  if (!resizable_) return edges;
  int scale = GetScale();
  CRect rc(0, 0, widget_->width(), widget_->height());
  if (pt.x < rc.left + resizeMargin_[0].toPixelSize(scale)) edges |= Qt::LeftEdge;
  if (pt.y < rc.top + resizeMargin_[1].toPixelSize(scale)) edges |= Qt::TopEdge;
  if (pt.x >= rc.right - resizeMargin_[2].toPixelSize(scale)) edges |= Qt::RightEdge;
  if (pt.y >= rc.bottom - resizeMargin_[3].toPixelSize(scale)) edges |= Qt::BottomEdge;
  return edges;
}

BOOL SHostWnd::RouteOwnResize(const MSG* msg) {
  if (msg->message == WM_LBUTTONDOWN && AnswersSizing() && !IsZoomed()) {
    const Qt::Edges edges = ResizeEdges(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
    if (!edges) return FALSE;
    // Where the press was, not where the pointer is by now: a quick drag is already on its way.
    const CRect rc = GetWindowRect();
    ownResize_.Start(edges, rc, CPoint(rc.left + GET_X_LPARAM(msg->lParam), rc.top + GET_Y_LPARAM(msg->lParam)));
    return TRUE;
  }
  if (!ownResize_.IsRunning()) return FALSE;
  // The server's own button state: a release that missed the window ends the resize too.
  if (msg->message == WM_LBUTTONUP || !(GetAsyncKeyState(VK_LBUTTON) & 0x8000)) {
    ownResize_.End();
    return TRUE;
  }
  if (msg->message != WM_MOUSEMOVE) return FALSE;
  const QPoint at = QCursor::pos();
  RECT rc = ownResize_.Proposed(CPoint(at.x(), at.y()));
  SendMessage(WM_SIZING, ownResize_.Edge(), reinterpret_cast<LPARAM>(&rc));
  SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

BOOL SHostWnd::PreTranslateMessage(MSG* msg) {
  if (RouteOwnResize(msg)) return TRUE;
  // The host's own message map sees these before its controls do (popups that close on a click
  // outside, windows that follow the mouse).
  if (msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONUP || msg->message == WM_RBUTTONUP)
    SendMessage(msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_LBUTTONDOWN) {
    Qt::Edges edges = ResizeEdges(CPoint(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)));
    if (edges && widget_->windowHandle() && !IsZoomed()) {
      widget_->windowHandle()->startSystemResize(edges);
      return TRUE;
    }
  }
  SMessageLoop* loop = GetMsgLoop();
  return loop ? loop->PreTranslateMessage(msg) : FALSE;
}

BOOL SHostWnd::OnKeyAccelerator(SWindow*, UINT vk, UINT modifiers) {
  if (vk == 0) return FALSE;
  if (SWindow* target = FindAccelTarget(root_.get(), vk, modifiers)) {
    target->FireCommand();
    return TRUE;
  }
  if (accelerators_.ProcessAccelerator(CAccelerator(vk, modifiers))) return TRUE;
  return modifiers == 0 ? OnDialogKey(vk) : FALSE;
}

void SHostWnd::OnSwndMouseMove(SWindow* swnd, CPoint pt) {
  if (!tooltip_) return;
  SWindow::ToolTipInfo info;
  // The innermost window under the mouse with a tip gives it.
  for (SWindow* w = DisabledWindowUnder(swnd, pt); w; w = w->GetParent()) {
    if (w->OnUpdateToolTip(pt, info)) break;
  }
  if (info.swnd == tipWindow_ && info.cookie == tipCookie_) return;
  tipWindow_ = info.swnd;
  tipCookie_ = info.cookie;
  if (!info.swnd) {
    tooltip_->ClearTip();
    return;
  }
  TIPID id;
  id.dwHi = reinterpret_cast<ULONG_PTR>(info.swnd);
  id.dwLow = info.cookie;
  tooltip_->UpdateTip(id, info.rcTarget, info.text, info.swnd->GetScale());
}

void SHostWnd::OnMouseLeftHost() {
  tipWindow_ = nullptr;
  if (tooltip_) tooltip_->ClearTip();
}

void SHostWnd::OnSwndDestroying(SWindow* swnd) {
  if (swnd != tipWindow_) return;
  tipWindow_ = nullptr;
  if (tooltip_) tooltip_->ClearTip();
}

void SHostWnd::RegisterTimelineHandler(ITimelineHandler* handler) {
  if (std::find(timelines_.begin(), timelines_.end(), handler) != timelines_.end()) return;
  timelines_.push_back(handler);
  if (!timelineTimer_) {
    timelineTimer_ = new QTimer(context_.get());
    QObject::connect(timelineTimer_, &QTimer::timeout, [this] { OnTimelineTick(); });
  }
  timelineTimer_->start(kTimelineIntervalMs);
}

void SHostWnd::UnregisterTimelineHandler(ITimelineHandler* handler) {
  std::erase(timelines_, handler);
  if (timelines_.empty() && timelineTimer_) timelineTimer_->stop();
}

void SHostWnd::OnTimelineTick() {
  std::vector<ITimelineHandler*> handlers = timelines_;
  for (ITimelineHandler* h : handlers)
    if (std::find(timelines_.begin(), timelines_.end(), h) != timelines_.end()) h->OnNextFrame();
}

void SHostWnd::SetLayeredAlpha(BYTE alpha) { widget_->setWindowOpacity(alpha / 255.0); }

void SHostWnd::AddWindowIcon(const std::wstring& address) {
  // "ICON_LOGO:32": an icon resource at a size.
  auto [name, size] = SplitResName(address);
  if (name.empty()) std::swap(name, size);
  SResProviderMgr* res = SResProviderMgr::Current();
  QByteArray data = res ? res->GetRawBuffer(L"ICON", name) : QByteArray();
  QPixmap pixmap;
  if (data.isEmpty() || !pixmap.loadFromData(data)) return;
  int px = KitIntOr(size, 0);
  if (px > 0) pixmap = pixmap.scaled(px, px, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QIcon icon = widget_->windowIcon();
  icon.addPixmap(pixmap);
  widget_->setWindowIcon(icon);
}

BOOL SHostWnd::AnimateHostWindow(DWORD time, DWORD flags) {
  if (!(flags & AW_BLEND)) return FALSE;
  bool hide = (flags & AW_HIDE) != 0;
  double target = hide ? 0.0 : alpha_ / 255.0;
  if (!hide) {
    widget_->setWindowOpacity(0.0);
    ShowWindow(SW_SHOW);
  }
  auto* fade = new QVariantAnimation(context_.get());
  fade->setDuration(static_cast<int>(time));
  fade->setStartValue(widget_->windowOpacity());
  fade->setEndValue(target);
  QObject::connect(fade, &QVariantAnimation::valueChanged,
                   [this](const QVariant& v) { widget_->setWindowOpacity(v.toDouble()); });
  QObject::connect(fade, &QVariantAnimation::finished, [this, hide] {
    if (hide) {
      ShowWindow(SW_HIDE);
      widget_->setWindowOpacity(alpha_ / 255.0);
    }
  });
  fade->start(QAbstractAnimation::DeleteWhenStopped);
  return TRUE;
}

}  // namespace SOUI
