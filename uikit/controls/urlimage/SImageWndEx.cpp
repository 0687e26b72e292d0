#include "uikit/controls/urlimage/SImageWndEx.h"

#include <cwchar>
#include <unordered_set>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/render/IRenderFactory.h"
#include "uikit/controls/urlimage/pool_retirement.h"

namespace SOUI {
namespace {

constexpr int kTileStretch = 0;
constexpr int kTileNatural = 1;
constexpr int kTileRepeat = 2;
constexpr const wchar_t* kFilterNames[] = {L"none", L"low", L"medium", L"high"};

// Names the load tasks of every control in turn.
int g_loadTaskCounter = 0;

// The controls alive now, so a picture's message is handed only to a control that still exists.
std::unordered_set<const SImageWndEx*>& LiveControls() {
  static std::unordered_set<const SImageWndEx*> live;
  return live;
}

HRESULT ParseMilliseconds(const std::wstring& value, int* out) { return ParseKitInt(value, out) ? S_FALSE : E_INVALIDARG; }

UINT ExpandModeOfTile(int tile) {
  if (tile == kTileNatural) return EM_NULL;
  if (tile == kTileRepeat) return EM_TILE;
  return EM_STRETCH;
}

}  // namespace

SImageWndEx::SImageWndEx() { LiveControls().insert(this); }

SImageWndEx::~SImageWndEx() {
  LiveControls().erase(this);
  RetirePool(std::move(pool_));
}

HRESULT SImageWndEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"url") {
    SetUrl(value);
    return S_FALSE;
  }
  if (n == L"url_toconn") return ParseMilliseconds(value, &connectTimeoutMs_);
  if (n == L"url_torecv") return ParseMilliseconds(value, &receiveTimeoutMs_);
  if (n == L"url_retries") return ParseMilliseconds(value, &attempts_);
  if (n == L"url_tosend") {
    int ignored = 0;
    return ParseMilliseconds(value, &ignored);
  }
  if (n == L"url_changeload") {
    loadOnlyOnChange_ = std::wcstol(value.c_str(), nullptr, 10) != 0;
    return S_FALSE;
  }
  if (n == L"keepskinratio") keepSkinRatio_ = ParseKitBool(value);
  else if (n == L"wndshapechange") clipWindowToShape_ = ParseKitBool(value);
  else if (n == L"shape") {
    if (value != L"none" && value != L"circle") return E_INVALIDARG;
    noShape_ = value == L"none";
  } else if (n == L"filter") {
    UINT level = 0;
    while (level < std::size(kFilterNames) && value != kFilterNames[level]) ++level;
    if (level == std::size(kFilterNames)) return E_INVALIDARG;
    filter_ = level;
    return SImageWnd::SetAttribute(L"filterLevel", std::to_wstring(level), loading);
  } else if (n == L"tile") {
    tile_ = KitIntOr(value, kTileStretch);
    return SImageWnd::SetAttribute(name, value, loading);
  } else {
    return SImageWnd::SetAttribute(name, value, loading);
  }
  if (!loading) Invalidate();
  return S_FALSE;
}

BOOL SImageWndEx::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg != WM_IMAGE_URL_LOADED) return SImageWnd::ProcessSwndMessage(msg, wParam, lParam, result);
  Invalidate();
  result = 0;
  return TRUE;
}

BOOL SImageWndEx::ForwardUrlLoaded(LPARAM lParam) {
  auto* control = reinterpret_cast<SImageWndEx*>(lParam);
  // Compared only: a pointer of a destroyed control is never followed.
  if (!LiveControls().count(control)) return FALSE;
  control->SSendMessage(WM_IMAGE_URL_LOADED, 0, lParam);
  return TRUE;
}

void SImageWndEx::SetUrl(const std::wstring& url) {
  if (loadOnlyOnChange_ && url == url_) return;
  holder_->SetValid(!url.empty());
  holder_->SetKeepWhole(noShape_);
  if (url.empty()) Invalidate();
  url_ = url;
  CLoadFile::Params params;
  params.host = GetHostHwnd();
  params.url = url;
  params.holder = holder_;
  params.notifyParam = this;
  params.connectTimeoutMs = connectTimeoutMs_;
  params.receiveTimeoutMs = receiveTimeoutMs_;
  params.attempts = attempts_;
  pool_->AddTask(std::to_wstring(g_loadTaskCounter++), std::make_shared<CLoadFile>(std::move(params)));
}

void SImageWndEx::OnPaint(IRenderTarget* rt) {
  const bool clip = clipWindowToShape_ && !noShape_;
  CAutoRefPtr<IPath> ellipse;
  if (clip) {
    ellipse = IRenderFactory::Current()->CreatePath();
    ellipse->addOval(GetWindowRect());
    rt->PushClipPath(ellipse);
  }
  SImageWnd::OnPaint(rt);
  if (clip) rt->PopClip();
}

void SImageWndEx::OnDrawContent(IRenderTarget* rt) {
  // A skin without a size of its own (a colour) has no proportions to keep.
  ISkinObj* skin = GetSkin();
  if (keepSkinRatio_ && skin && skin->GetSkinSize().cx > 0 && skin->GetSkinSize().cy > 0) DrawSkinKeepingRatio(rt);
  else SImageWnd::OnDrawContent(rt);
  DrawPicture(rt);
}

void SImageWndEx::OnSetScale(int scale) {
  const int before = GetScale();
  SImageWnd::OnSetScale(scale);
  if (GetScale() != before) SetUrl(url_);
}

void SImageWndEx::DrawSkinKeepingRatio(IRenderTarget* rt) {
  ISkinObj* skin = GetSkin();
  const CRect client = GetClientRect();
  const CSize size = skin->GetSkinSize();
  int width = size.cx;
  int height = size.cy;
  if (size.cx > client.Width() || size.cy > client.Height()) {
    const double ratio = static_cast<double>(size.cx) / size.cy;
    width = client.Width();
    height = static_cast<int>(width / ratio);
    if (height > client.Height()) {
      height = client.Height();
      width = static_cast<int>(height * ratio);
    }
  }
  // A skin that fits shows at its own size.
  const int left = client.left + (client.Width() - width) / 2;
  const int top = client.top + (client.Height() - height) / 2;
  skin->DrawByIndex(rt, CRect(left, top, left + width, top + height), GetIconIndex());
}

void SImageWndEx::DrawPicture(IRenderTarget* rt) {
  const CAutoRefPtr<IBitmap> picture = holder_->GetBitmap();
  if (!picture) return;
  const CRect source(0, 0, picture->Width(), picture->Height());
  rt->DrawBitmapEx(GetWindowRect(), picture, source, MakeExpandMode(ExpandModeOfTile(tile_), filter_), 0xFF);
}

void RegisterImageWndEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SImageWndEx>(); }

}  // namespace SOUI
