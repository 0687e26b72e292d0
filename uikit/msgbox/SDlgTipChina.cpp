#include "uikit/msgbox/SDlgTipChina.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/core/kit_defs.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "resources/uires.h"
#include "uikit/msgbox/tip_names.h"
#include "uikit/pathlines/path_in_control.h"
#include "uikit/pathlines/path_lines.h"

namespace SOUI {
namespace {

constexpr int kDefaultWidthCap = 800;
constexpr int kDefaultMinWidth = 320;  // at scale 100, without the root's inner margins
// An empty box keeps the width of this many spaces in the line font.
constexpr size_t kEmptyBoxSpaces = 28;
constexpr INT_PTR kResultOk = IDOK;
constexpr INT_PTR kResultNo = IDCANCEL;
constexpr INT_PTR kResultClose = IDCLOSE;

}  // namespace

SDlgTipChina::SDlgTipChina() : SDlgBase(UIRES.LAYOUTGLOBAL.XML_TIP) {}

SDlgTipChina::SDlgTipChina(const std::wstring& title, const std::wstring& okText, const std::wstring& noText)
    : SDlgBase(UIRES.LAYOUTGLOBAL.XML_TIP), title_(title), okText_(okText), noText_(noText) {}

SDlgTipChina::SDlgTipChina(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                           const std::wstring& iconSkin, const std::wstring& okText, const std::wstring& noText)
    : SDlgBase(UIRES.LAYOUTGLOBAL.XML_TIP), title_(title), iconSkin_(iconSkin), okText_(okText), noText_(noText) {
  AddLine(line1);
  AddLine(line2);
}

SDlgTipChina& SDlgTipChina::SetTitle(const std::wstring& title) { title_ = title; return *this; }
SDlgTipChina& SDlgTipChina::AddLine(const std::wstring& line) { lines_.push_back(line); return *this; }
SDlgTipChina& SDlgTipChina::AddPathLine(const std::wstring& path) {
  pathLines_.insert(lines_.size());
  return AddLine(path);
}
SDlgTipChina& SDlgTipChina::SetOkText(const std::wstring& text) { okText_ = text; return *this; }
SDlgTipChina& SDlgTipChina::SetNoText(const std::wstring& text) { noText_ = text; return *this; }
SDlgTipChina& SDlgTipChina::SetCenter(bool center) { center_ = center; return *this; }
SDlgTipChina& SDlgTipChina::SetUseMask(bool use) { SetUseMaskFlag(use); return *this; }
SDlgTipChina& SDlgTipChina::SetMaxVisibleLines(int lines) { maxVisibleLines_ = lines; return *this; }
SDlgTipChina& SDlgTipChina::SetOkCallback(std::function<bool()> callback) { onOk_ = std::move(callback); return *this; }
SDlgTipChina& SDlgTipChina::SetNoCallback(std::function<bool()> callback) { onNo_ = std::move(callback); return *this; }
SDlgTipChina& SDlgTipChina::SetTopmost(bool topmost) { topmost_ = topmost; return *this; }
SDlgTipChina& SDlgTipChina::SetIconSkin(const std::wstring& skin) { iconSkin_ = skin; return *this; }
SDlgTipChina& SDlgTipChina::SetEditLines(bool edit) { editLines_ = edit; return *this; }

SDlgTipChina& SDlgTipChina::ResetSizes() {
  minWidth_ = kDefaultMinWidth;
  widthCap_ = kDefaultWidthCap;
  return *this;
}

void SDlgTipChina::BuildContent() {
  if (titleName_) titleName_->SetWindowText(title_);
  SetWindowText(title_);
  if (imgTip_) {
    imgTip_->SetAttribute(L"skin", iconSkin_);
    if (iconSkin_.empty()) imgTip_->SetAttribute(L"extend", L"0,0,0,0");
  }
  if (wndTip_) {
    if (center_) wndTip_->SetAttribute(L"gravity", L"center");
    wndTip_->DestroyAllChildren();
    const int lineCount = static_cast<int>(lines_.size());
    int visibleLeft = maxVisibleLines_ >= 1 ? maxVisibleLines_ : lineCount;
    int visibleHeight = 0;
    int widest = 0;
    // The cap is set below in the layout's unit: measured lines are compared with it in pixels.
    const int widthCapPixels = SLayoutSize(static_cast<float>(widthCap_), SLayoutSize::defUnit()).toPixelSize(GetScale());
    const std::wstring xml = std::wstring(editLines_ ? L"<edit" : L"<window") + L" class=\"cls_tip_txt\" align=\"" +
                             (center_ ? L"center" : L"left") + L"\"/>";
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::wstring& line = lines_[i];
      if (line.empty()) continue;
      SWindow* wnd = wndTip_->CreateChildren(xml);
      if (!wnd) continue;
      if (pathLines_.count(i)) ShowPathInLines(wnd, L"", line, L"", widthCapPixels, kMostPathLines);
      else wnd->SetWindowText(line);
      wnd->SetToolTipText(line);
      // The desired size is the text's extent plus the line's inner margins.
      CSize size = wnd->GetDesiredSize(-1, -1);
      if (visibleLeft > 0) {
        visibleHeight += size.cy;
        --visibleLeft;
      }
      widest = std::max(widest, static_cast<int>(size.cx));
    }
    bool limited = maxVisibleLines_ != -1 && maxVisibleLines_ < lineCount;
    if (limited || widest > widthCapPixels) {
      std::wstring w = widest > widthCapPixels ? std::to_wstring(widthCap_) : L"-1";
      std::wstring h = limited ? std::to_wstring(visibleHeight) : L"-1";
      wndTip_->SetAttribute(L"size", w + L"," + h);
      wndTip_->SetAttribute(L"viewSize", L"-2,-1");
    }
    if (wndTip_->GetChildrenCount() == 0) {
      if (SWindow* wnd = wndTip_->CreateChildren(xml)) wnd->SetWindowText(std::wstring(kEmptyBoxSpaces, L' '));
    }
    wndTip_->RequestRelayout();
  }
  SetButton(btnOk_, okText_);
  SetButton(btnNo_, noText_);
}

void SDlgTipChina::SetButton(SWindow* button, const std::wstring& text) {
  if (!button) return;
  button->SetWindowText(text);
  button->SetToolTipText(text);
  button->RequestRelayout();
  button->SetVisible(!text.empty(), TRUE);
}

void SDlgTipChina::OnInitDialog() {
  titleName_ = FindChildByName(tip_names::kTitle);
  btnOk_ = FindChildByName(tip_names::kOk);
  btnNo_ = FindChildByName(tip_names::kNo);
  btnClose_ = FindChildByName(tip_names::kClose);
  imgTip_ = FindChildByName(tip_names::kIcon);
  wndBkgnd_ = FindChildByName(tip_names::kBackground);
  wndTip_ = FindChildByName2<SScrollView>(tip_names::kLines);
  BuildContent();
}

void SDlgTipChina::ApplyMinimumWidth() {
  UpdateLayout();
  SWindow* root = GetRoot();
  CRect outer = root->GetWindowRect();
  CRect inner = root->GetClientRect();
  int margins = outer.Width() - inner.Width();
  int needed = margins + static_cast<int>(std::floor(minWidth_ * GetScale() / 100.0 + 0.5));
  CRect rc = GetWindowRect();
  if (rc.Width() >= needed) return;
  rc.right = rc.left + needed;
  if (SWindow* content = FindChildByName(tip_names::kContent)) content->SetAttribute(L"width", L"-2");
  if (wndTip_) wndTip_->SetAttribute(L"width", L"-2");
  MoveWindow(rc, TRUE);
  root->Move(CRect(0, 0, rc.Width(), rc.Height()));
  root->UpdateLayout();
}

void SDlgTipChina::FixSize() {
  CRect rc = GetWindowRect();
  SetHostAttribute(L"width", std::to_wstring(rc.Width()));
  SetHostAttribute(L"height", std::to_wstring(rc.Height()));
  if (wndBkgnd_) wndBkgnd_->SetAttribute(L"size", L"-2,-2");
}

BOOL SDlgTipChina::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                        DWORD msgMapId) {
  if (msg != WM_INITDIALOG) return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  OnInitDialog();
  BOOL handled = IsMsgHandled();
  LRESULT ignored = 0;
  SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, ignored, msgMapId);
  SetMsgHandled(handled);
  ApplyMinimumWidth();
  CenterWindow(GetOwner());
  if (topmost_) {
    SetForegroundWindow();
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
  }
  FixSize();
  result = TRUE;
  return TRUE;
}

BOOL SDlgTipChina::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventCmd::EventID) {
    const std::wstring& name = evt->nameFrom;
    if (name == tip_names::kClose) {
      EndDialog(kResultClose);
      return TRUE;
    }
    if (name == tip_names::kNo) {
      if (!onNo_ || onNo_()) EndDialog(kResultNo);
      return TRUE;
    }
    if (name == tip_names::kOk) {
      if (!onOk_ || onOk_()) EndDialog(kResultOk);
      return TRUE;
    }
  }
  return SDlgBase::_HandleEvent(evt);
}

}  // namespace SOUI
