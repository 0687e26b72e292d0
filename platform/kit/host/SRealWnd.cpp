#include "platform/kit/host/SRealWnd.h"

#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/SNativeWnd.h"

namespace SOUI {
namespace {
IRealWndHandler* Handler() {
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetRealWndHandler() : nullptr;
}
}  // namespace

SRealWnd::SRealWnd() = default;

SRealWnd::~SRealWnd() { DestroyReal(); }

HRESULT SRealWnd::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"wndclass") param_.className = value;
  else if (n == L"wndname") param_.windowName = value;
  else if (n == L"style") param_.style = static_cast<DWORD>(KitIntOr(value, 0));
  else if (n == L"exstyle") param_.exStyle = static_cast<DWORD>(KitIntOr(value, 0));
  else if (n == L"init") param_.init = value;
  else return SWindow::SetAttribute(name, value, loading);
  return S_FALSE;
}

void SRealWnd::OnInitFinished(pugi::xml_node node) {
  SWindow::OnInitFinished(node);
  if (IRealWndHandler* h = Handler()) {
    realHwnd_ = h->OnRealWndCreate(this);
    created_ = true;
    h->OnRealWndInit(this);
  }
}

void SRealWnd::OnSize(UINT type, CSize size) {
  SWindow::OnSize(type, size);
  IRealWndHandler* h = Handler();
  if (!created_ || !h) return;
  if (h->OnRealWndSize(this)) return;
  CRect rc = GetWindowRect();
  if (SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd())) {
    POINT tl{rc.left, rc.top};
    host->ClientToScreen(&tl);
    rc.MoveToXY(tl.x, tl.y);
  }
  h->OnRealWndPosition(this, rc);
}

void SRealWnd::OnDestroy() {
  DestroyReal();
  SWindow::OnDestroy();
}

void SRealWnd::DestroyReal() {
  if (!created_) return;
  created_ = false;
  if (IRealWndHandler* h = Handler()) h->OnRealWndDestroy(this);
  realHwnd_ = nullptr;
}

}  // namespace SOUI
