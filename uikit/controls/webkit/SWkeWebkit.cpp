#include "uikit/controls/webkit/SWkeWebkit.h"

#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include "foundation/text/text_format.h"
#include "foundation/time/date_time.h"
#include "platform/kit/core/kit_string.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/core/windows.h"
#include "uikit/controls/webkit/caption_strip.h"
#include "uikit/controls/webkit/floating_page_window.h"

std::map<wkeWebView, SOUI::SWkeWebkit*> WkeViewMap;

namespace SOUI {
namespace {

constexpr wchar_t kLocalFilePrefix[] = L"file:///";
constexpr size_t kLocalFilePrefixLength = 8;
constexpr wchar_t kTimeOutLogTime[] = L"%.4d%.2d%.2d %.2d-%.2d-%.2d.%.3d";
constexpr wchar_t kTimeOutLogLine[] = L"%ls,%ls";
constexpr wchar_t kTimeOutLogName[] = L"SOUI::SWkeWebkit::UrlOverTimeCounterRun";
constexpr wchar_t kDefaultCaptionHeight[] = L"40";

int g_loadTimeLimitMs = 31000;

bool IsLocalFile(const std::wstring& url) {
  return url.size() >= kLocalFilePrefixLength &&
         EqualNoCase(std::wstring_view(url).substr(0, kLocalFilePrefixLength), kLocalFilePrefix);
}

constexpr unsigned int kOpaqueWhite = 0xFFFFFFFF;

// 0xAARRGGBB of the control's background; none set lets the host show through, or is white where
// nothing can show through.
unsigned int BackgroundArgb(COLORREF colour, bool seeThrough) {
  if (colour == CR_INVALID) return seeThrough ? 0 : kOpaqueWhite;
  const unsigned int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF, a = (colour >> 24) & 0xFF;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

QRegion RoundedRegion(int width, int height, int radius) {
  QPainterPath path;
  path.addRoundedRect(0, 0, width, height, radius, radius);
  return QRegion(path.toFillPolygon().toPolygon());
}

SWkeWebkit* ControlOf(void* param) { return static_cast<SWkeWebkit*>(param); }

}  // namespace

SWkeWebkit::SWkeWebkit() : timeLimit_(std::make_unique<QTimer>()) {
  GetEventSet()->addEvent<EventWkeNotify>();
  captionHeight_.parseString(kDefaultCaptionHeight);
  timeLimit_->setSingleShot(true);
  QObject::connect(timeLimit_.get(), &QTimer::timeout, [this] { UrlOverTimeCounterRun(); });
}

SWkeWebkit::~SWkeWebkit() = default;

void SWkeWebkit::SetLoadTimeLimit(int milliseconds) { g_loadTimeLimitMs = milliseconds; }

SWkeWebkit* SWkeWebkit::FromWebView(wkeWebView view) {
  auto it = WkeViewMap.find(view);
  return it == WkeViewMap.end() ? nullptr : it->second;
}

HRESULT SWkeWebkit::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"url") {
    if (reloadOnChange_ && value == url_) return S_FALSE;
    url_ = value;
    if (!loading) Load();
    return S_FALSE;
  }
  if (n == L"url_changeload") {
    reloadOnChange_ = KitIntOr(value, 0) != 0;
    return S_FALSE;
  }
  if (n == L"corner") {
    corner_ = KitIntOr(value, 0);
    GetStyle().SetAttribute(L"round", FormatW(L"%d,%d", corner_, corner_));
    PlaceView();
    return S_FALSE;
  }
  if (n == L"caption_height") {
    captionHeight_.parseString(value);
    return S_FALSE;
  }
  if (n == L"own_window") {
    ownWindow_ = KitIntOr(value, 0) != 0;
    if (view_) HostView();
    return S_FALSE;
  }
  return SWindow::SetAttribute(name, value, loading);
}

int SWkeWebkit::OnCreate(void*) {
  view_ = wkeCreateWebView();
  if (view_) {
    WkeViewMap[view_] = this;
    wkeSetNavigationToNewWindowEnable(view_, false);
    wkeOnLoadUrlFail(view_, &SWkeWebkit::OnLoadUrlFail, this);
    wkeOnLoadingFinish(view_, &SWkeWebkit::OnLoadingFinish, this);
    wkeOnCreateView(view_, &SWkeWebkit::OnCreateView, this);
    wkeOnPaintUpdated(view_, &SWkeWebkit::OnPaintUpdated, this);
    wkeOnLoadUrlBegin(view_, &SWkeWebkit::OnLoadUrlBegin, this);
    wkeOnURLChanged(view_, &SWkeWebkit::OnURLChanged, this);
    // Every view of the process shares the profile's one store.
    const std::wstring storage = wkeProfileFilePath();
    if (!storage.empty()) {
      wkeSetCookieJarFullPath(view_, storage.c_str());
      wkeSetLocalStorageFullPath(view_, storage.c_str());
    }
    wkeSetZoomFactor(view_, GetScale() / 100.0f);
    captionStrip_ = std::make_unique<CaptionStrip>(this);
    HostView();
  }
  Load();
  SetAttribute(L"focusable", L"1");
  return 0;
}

void SWkeWebkit::OnDestroy() {
  timeLimit_->stop();
  if (view_) {
    captionStrip_.reset();
    WkeViewMap.erase(view_);
    wkeSetHandle(view_, nullptr);
    wkeDestroyWebView(view_);
    view_ = nullptr;
    floating_.reset();
  }
  SWindow::OnDestroy();
}

void SWkeWebkit::Load() {
  if (!view_) {
    ReportNoView();
    return;
  }
  if (timeoutEnabled_ && !url_.empty() && !IsLocalFile(url_)) {
    loading_ = true;
    timedOut_ = false;
    timeLimit_->start(g_loadTimeLimitMs);
  }
  wkeLoadURLW(view_, url_.c_str());
}

void SWkeWebkit::ReportNoView() {
  if (url_.empty()) return;
  QTimer::singleShot(0, GetWidget(), [this] {
    PostRelayout(kRelayoutFailed);
    Notify(kLoadFailed);
  });
}

void SWkeWebkit::UrlOverTimeCounterRun() {
  if (!view_ || !timeoutEnabled_ || !loading_ || url_.empty()) return;
  OutputDebugStringW((FormatLocalTime(kTimeOutLogTime) + L" ").c_str());
  OutputDebugStringW(FormatW(kTimeOutLogLine, kTimeOutLogName, url_.c_str()).c_str());
  OutputDebugStringW(L"\r\n");
  timedOut_ = true;
  loading_ = false;
  wkeStopLoading(view_);
  PostRelayout(kRelayoutTimedOut);
  Notify(kTimedOut);
}

void SWkeWebkit::LoadEnded(bool failed) {
  // The late result of a load that already timed out is swallowed once.
  if (timedOut_) {
    timedOut_ = false;
    return;
  }
  timeLimit_->stop();
  loading_ = false;
  if (failed) {
    PostRelayout(kRelayoutFailed);
    Notify(kLoadFailed);
  } else if (wkeIsLoadingSucceeded(view_)) {
    PostRelayout(kRelayoutLoaded);
    Notify(kLoaded);
  }
}

void SWkeWebkit::Notify(int code, const std::wstring& text) {
  EventWkeNotify evt(this);
  evt.code = code;
  if (code == kRepainted || code == kUrlChanged) {
    const CSize size = GetContentSize();
    evt.contentWidth = size.cx;
    evt.contentHeight = size.cy;
  }
  evt.text = text;
  FireEvent(evt);
}

void SWkeWebkit::PostRelayout(int outcome) {
  if (!GetContainer()) return;
  PostMessageW(GetHostHwnd(), WM_WEBDLG_RELAYOUT, static_cast<WPARAM>(static_cast<INT_PTR>(outcome)),
               reinterpret_cast<LPARAM>(this));
}

CSize SWkeWebkit::GetContentSize() const { return CSize(wkeContentsWidth(view_), wkeContentsHeight(view_)); }

CSize SWkeWebkit::GetDesiredSize(int, int) { return GetContentSize(); }

void SWkeWebkit::OnSize(UINT type, CSize size) {
  SWindow::OnSize(type, size);
  PlaceView();
}

void SWkeWebkit::OnSetScale(int scale) {
  SWindow::OnSetScale(scale);
  if (view_) wkeSetZoomFactor(view_, scale / 100.0f);
}

void SWkeWebkit::HostView() {
  if (ownWindow_ && !floating_) floating_ = std::make_unique<FloatingPageWindow>(GetWidget());
  // Nothing shows through a window of its own without a compositor: a see-through page there
  // would show nothing at all.
  wkeSetTransparent(view_, !ownWindow_);
  wkeViewSettings settings;
  settings.bgColor = BackgroundArgb(GetStyle().crBkgnd, !ownWindow_);
  wkeSetViewSettings(view_, &settings);
  wkeSetHandle(view_, ownWindow_ ? floating_->Surface() : GetWidget());
  // The window of its own goes only once the view has left it: it would take the view along.
  if (!ownWindow_) floating_.reset();
  PlaceView();
}

void SWkeWebkit::PlaceView() {
  if (!view_) return;
  const CRect rc = GetClientRect();
  const CRect window = GetWindowRect();
  const QRect page(rc.left - window.left, rc.top - window.top, rc.Width(), rc.Height());
  QWidget* surface = GetWidget();
  if (floating_) {
    floating_->SetArea(page);
    surface = floating_->Surface();
    wkeMoveWindow(view_, 0, 0, page.width(), page.height());
  } else {
    wkeMoveWindow(view_, page.x(), page.y(), page.width(), page.height());
  }
  // The radius is in design pixels, as the card's own corners around the page are.
  const int radius = static_cast<int>(std::lround(corner_ * GetScale() / 100.0));
  if (radius > 0) surface->setMask(RoundedRegion(surface->width(), surface->height(), radius));
  else surface->clearMask();
}

// The page paints itself; the control only keeps its rounded corners clear.
void SWkeWebkit::OnPaint(IRenderTarget*) {}

BOOL SWkeWebkit::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_SETFOCUS && view_) wkeSetFocus(view_);
  return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
}

void SWkeWebkit::OnLoadingFinish(wkeWebView, void* param, wkeString) { ControlOf(param)->LoadEnded(false); }

void SWkeWebkit::OnLoadUrlFail(wkeWebView, void* param, wkeString) { ControlOf(param)->LoadEnded(true); }

wkeWebView SWkeWebkit::OnCreateView(wkeWebView view, void* param, wkeNavigationType, wkeString) {
  ControlOf(param)->Notify(kNewWindow);
  return view;
}

bool SWkeWebkit::OnLoadUrlBegin(wkeWebView, void* param, wkeString) {
  ControlOf(param)->Notify(kRequestBegins);
  return false;
}

void SWkeWebkit::OnPaintUpdated(wkeWebView, void* param) {
  ControlOf(param)->Invalidate();
  ControlOf(param)->Notify(kRepainted);
}

void SWkeWebkit::OnURLChanged(wkeWebView, void* param, wkeString url) {
  ControlOf(param)->captionStrip_->Watch(wkeGetInputWidget(ControlOf(param)->view_));
  ControlOf(param)->Notify(kUrlChanged, wkeToStringW(url));
}

}  // namespace SOUI
