#include "platform/kit/menu/SMenuPopup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/kit/host/popup_owner_watch.h"
#include "platform/kit/menu/SMenuItemWnd.h"

namespace SOUI {
namespace {

// Text attributes of the menu root that its rows share.
bool IsRowAttribute(const std::wstring& name) {
  static const wchar_t* const kShared[] = {L"font", L"colortext", L"colortextdisable", L"align", L"cursor"};
  std::wstring n = ToLowerW(name);
  for (const wchar_t* s : kShared)
    if (n == s) return true;
  return false;
}

}  // namespace

SMenuPopup::SMenuPopup(const SMenuEx& menu, int scale) : scale_(scale) {
  SetPopup(true);
  Build(menu);
}

void SMenuPopup::Build(const SMenuEx& menu) {
  SWindow* root = GetRoot();
  root->SetAttribute(L"layout", L"vbox", TRUE);
  if (scale_ != root->GetScale()) root->SSendMessage(UM_SETSCALE, static_cast<WPARAM>(scale_));
  std::vector<std::pair<std::wstring, std::wstring>> rowAttrs;
  for (const auto& [name, value] : menu.GetRootAttributes()) {
    if (look_.SetAttribute(name, value)) continue;
    root->SetAttribute(name, value, TRUE);
    if (IsRowAttribute(name)) rowAttrs.emplace_back(name, value);
    if (EqualNoCase(name, L"class")) {
      // The class's text attributes reach the rows too.
      if (const StyleAttributes* cls = SStylePoolMgr::Instance().GetStyle(value))
        for (const auto& [n, v] : *cls)
          if (IsRowAttribute(n)) rowAttrs.emplace(rowAttrs.begin(), n, v);
    }
  }
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    auto* row = new SMenuItemWnd(*menu.GetMenuItem(i), look_);
    root->InsertChild(row);
    for (const auto& [n, v] : rowAttrs) row->SetAttribute(n, v, TRUE);
    if (!menu.GetMenuItem(i)->align.empty()) row->SetAttribute(L"align", menu.GetMenuItem(i)->align, TRUE);
  }
}

SWindow* SMenuPopup::FindItem(int id) const {
  SWindow* root = GetRoot();
  for (int i = 0; i < root->GetChildrenCount(); ++i) {
    auto* row = static_cast<SMenuItemWnd*>(root->GetChild(i));
    if (!row->IsSeparator() && row->GetItemId() == id) return row;
  }
  return nullptr;
}

int SMenuPopup::Track(UINT flags, int x, int y, HWND owner) {
  if (!Create(owner, WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, 0, 0, 0, 0)) return 0;
  UpdateLayout();
  CRect rc = GetClientRect();
  if (flags & TPM_RIGHTALIGN) x -= rc.Width();
  else if (flags & TPM_CENTERALIGN) x -= rc.Width() / 2;
  if (flags & TPM_BOTTOMALIGN) y -= rc.Height();
  else if (flags & TPM_VCENTERALIGN) y -= rc.Height() / 2;
  // Kept on the screen of the point.
  if (QScreen* screen = QGuiApplication::screenAt(QPoint(x, y)) ? QGuiApplication::screenAt(QPoint(x, y))
                                                                 : QGuiApplication::primaryScreen()) {
    QRect area = screen->geometry();
    x = std::max(area.left(), std::min(x, area.right() + 1 - rc.Width()));
    y = std::max(area.top(), std::min(y, area.bottom() + 1 - rc.Height()));
  }
  MoveWindow(x, y, rc.Width(), rc.Height());
  // A menu opened from a click still holds the clicked control's capture, whose grab would keep
  // the menu from taking the pointer: a click outside would never reach it to close it.
  if (SWindow* capture = SWindow::GetCapture()) capture->ReleaseCapture();
  SNativeWnd* ownerWnd = SNativeWnd::FromHwnd(owner);
  heldAtOpen_ = QGuiApplication::mouseButtons();
  PopupOwnerWatch watch(ownerWnd ? ownerWnd->GetNativeWidget() : nullptr, [this] { End(0); });
  ShowWindow(SW_SHOW);
  // The menu keeps the pointer while it is open, so that a click anywhere else ends it (on X11
  // Qt's own grab for a pop-up fails while the window is not yet viewable).
  const bool captures = QGuiApplication::platformName() == QLatin1String("xcb");
  if (captures) SetCapture();
  int id = loop_.Run();
  if (ended_) id = chosen_;
  if (captures) ReleaseCapture();
  ShowWindow(SW_HIDE);
  DestroyWindow();
  return id;
}

void SMenuPopup::End(int id) {
  if (ended_) return;
  ended_ = true;
  chosen_ = id;
  loop_.Quit(id);
}

BOOL SMenuPopup::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) {
  if (msg == WM_CLOSE) {
    End(0);
    result = 0;
    return TRUE;
  }
  // Under the capture, a release reaches the popup itself only outside its rows. The release of
  // the press that opened the menu ends nothing: the hand only lets go of the button, and on a busy
  // machine the menu may take the pointer first and place that release beside itself.
  if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP) {
    const Qt::MouseButton button = msg == WM_LBUTTONUP ? Qt::LeftButton : Qt::RightButton;
    const bool opening = heldAtOpen_.testFlag(button);
    heldAtOpen_.setFlag(button, false);
    if (!GetClientRect().PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)))) {
      if (!opening) End(0);
      result = 0;
      return TRUE;
    }
  }
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SMenuPopup::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return FALSE;
  End(evt->idFrom);
  return TRUE;
}

BOOL SMenuPopup::OnDialogKey(UINT vk) {
  if (vk != VK_ESCAPE) return FALSE;
  End(0);
  return TRUE;
}

}  // namespace SOUI
