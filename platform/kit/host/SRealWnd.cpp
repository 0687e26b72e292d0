#include "platform/kit/host/SRealWnd.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <utility>

#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/SNativeWnd.h"

namespace SOUI {
namespace {
IRealWndHandler* Handler() {
  SApplication* app = SApplication::getSingletonPtr();
  return app ? app->GetRealWndHandler() : nullptr;
}

// Other programs' windows are named by their X ids, which lie below 2^32.
constexpr std::uintptr_t kForeignHandleLimit = 0x100000000ULL;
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
    Embed();
    h->OnRealWndInit(this);
  }
}

void SRealWnd::OnSize(UINT type, CSize size) {
  SWindow::OnSize(type, size);
  IRealWndHandler* h = Handler();
  if (!created_ || !h) return;
  if (h->OnRealWndSize(this)) return;
  PlaceEmbedded();
  CRect rc = GetWindowRect();
  if (SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd())) {
    POINT tl{rc.left, rc.top};
    host->ClientToScreen(&tl);
    rc.MoveToXY(tl.x, tl.y);
  }
  h->OnRealWndPosition(this, rc);
}

void SRealWnd::OnShowWindow(BOOL show, UINT status) {
  SWindow::OnShowWindow(show, status);
  // A window of ours is no child of this control's widget, so hiding the control (or a tab page
  // holding it) would leave it on screen over whatever shows there now.
  if (SNativeWnd* own = SNativeWnd::FromHwnd(realHwnd_))
    own->ShowWindow(IsVisible(TRUE) ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void SRealWnd::OnDestroy() {
  DestroyReal();
  SWindow::OnDestroy();
}

void SRealWnd::Embed() {
  // Windows of ours are placed by their handler (which knows where it attached them); another
  // program's X window is taken into the control.
  if (!realHwnd_ || SNativeWnd::FromHwnd(realHwnd_) || QGuiApplication::platformName() != QLatin1String("xcb") ||
      reinterpret_cast<std::uintptr_t>(realHwnd_) >= kForeignHandleLimit)
    return;
  QWindow* foreign = QWindow::fromWinId(static_cast<WId>(reinterpret_cast<std::uintptr_t>(realHwnd_)));
  if (!foreign) return;
  embedded_ = QWidget::createWindowContainer(foreign, GetWidget());
  PlaceEmbedded();
  embedded_->show();
}

void SRealWnd::PlaceEmbedded() {
  if (embedded_) embedded_->setGeometry(0, 0, GetWindowRect().Width(), GetWindowRect().Height());
}

void SRealWnd::DestroyReal() {
  if (!created_) return;
  created_ = false;
  // The real window leaves our widget before its owner destroys it: the two die apart.
  delete std::exchange(embedded_, nullptr);
  if (IRealWndHandler* h = Handler()) h->OnRealWndDestroy(this);
  realHwnd_ = nullptr;
}

}  // namespace SOUI
