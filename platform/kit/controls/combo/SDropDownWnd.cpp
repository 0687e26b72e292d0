#include "platform/kit/controls/combo/SDropDownWnd.h"

#include <string>

namespace SOUI {

SDropDownWnd::SDropDownWnd(ISDropDownOwner* owner) : owner_(owner) { SetPopup(true); }

BOOL SDropDownWnd::Create(const CRect& screenRect) {
  SWindow* ownerWnd = owner_->GetDropDownOwner();
  HWND owner = ownerWnd ? ownerWnd->GetHostHwnd() : nullptr;
  if (!SHostWnd::Create(owner, screenRect.left, screenRect.top, screenRect.Width(), screenRect.Height())) return FALSE;
  // A fixed size: the window does not follow its content.
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("dropdown");
  node.append_attribute("width") = (std::to_string(screenRect.Width()) + "px").c_str();
  node.append_attribute("height") = (std::to_string(screenRect.Height()) + "px").c_str();
  return InitFromXml(node);
}

void SDropDownWnd::EndDropDown(UINT code) {
  if (closing_) return;
  closing_ = true;
  owner_->OnDropDownClosing(this, code);
}

BOOL SDropDownWnd::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                        DWORD msgMapId) {
  // A popup closed by a press outside it arrives as a close or a hide.
  if (msg == WM_CLOSE || (msg == WM_SHOWWINDOW && !wParam)) {
    EndDropDown(IDCANCEL);
    result = 0;
    if (msg == WM_CLOSE) return TRUE;
  }
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDropDownWnd::_HandleEvent(EventArgs* evt) { return owner_->OnDropDownEvent(evt); }

BOOL SDropDownWnd::OnDialogKey(UINT vk) {
  if (vk == VK_RETURN) EndDropDown(IDOK);
  else if (vk == VK_ESCAPE) EndDropDown(IDCANCEL);
  else return FALSE;
  return TRUE;
}

}  // namespace SOUI
