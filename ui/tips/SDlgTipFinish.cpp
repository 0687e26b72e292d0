#include "ui/tips/SDlgTipFinish.h"

#include "platform/kit/core/kit_defs.h"
#include "platform/win32/core/messages.h"
#include "platform/kit/render/IRenderFactory.h"
#include "resources/uires.h"
#include "ui/tips/tip_geometry.h"

namespace SOUI {
namespace {

constexpr int kLayoutHeight = 260;
constexpr int kButtonExtraWidth = 36;
constexpr int kButtonExtraHeight = 8;
constexpr wchar_t kHidden[] = L"0,0";
constexpr wchar_t kContentSize[] = L"-1,-1";

std::wstring SizeText(int cx, int cy) { return std::to_wstring(cx) + L"," + std::to_wstring(cy); }

}  // namespace

SDlgTipFinish::SDlgTipFinish(const std::wstring& title, const std::wstring& mainLine, const std::wstring& description,
                             const std::wstring& iconSkin, const std::wstring& okText, const std::wstring& noText)
    : SDlgTipBase(UIRES.LAYOUT.XML_TIPFINISH, kClosed), title_(title), mainLine_(mainLine), description_(description),
      iconSkin_(iconSkin), okText_(okText), noText_(noText) {}

BOOL SDlgTipFinish::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  const BOOL handled = SDlgTipBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  if (msg == WM_INITDIALOG) OnInitDialog();
  return handled;
}

void SDlgTipFinish::OnInitDialog() {
  SetWindowText(title_);
  if (SWindow* title = FindChildByName(L"title_name")) title->SetWindowText(title_);
  SetLine(L"txt_tip", mainLine_);
  SetLine(L"txt_describe", description_);
  SWindow* padding = FindChildByName(L"win_padding");
  SWindow* icon = FindChildByName(L"img_tip");
  SWindow* mainLine = FindChildByName(L"txt_tip");
  SWindow* description = FindChildByName(L"txt_describe");
  if (!iconSkin_.empty()) {
    if (padding) padding->SetAttribute(L"size", L"9,9");
    if (icon) {
      icon->SetAttribute(L"size", kContentSize);
      icon->SetAttribute(L"skin", iconSkin_);
    }
    if (mainLine) mainLine->SetAttribute(L"font", L"size:15");
  } else {
    if (padding) padding->SetAttribute(L"size", kHidden);
    if (icon) icon->SetAttribute(L"size", kHidden);
    if (mainLine) mainLine->SetAttribute(L"font", L"size:14");
    if (description) description->SetAttribute(L"font", L"size:14");
  }
  ShrinkToContent();
  SetButton(L"btn_ok", okText_);
  SetButton(L"btn_no", noText_);
  const bool twoButtons = !noText_.empty();
  if (SWindow* left = FindChildByName(L"win_borderLeft")) left->SetAttribute(L"weight", twoButtons ? L"0" : L"1");
  if (SWindow* right = FindChildByName(L"win_borderRight")) right->SetAttribute(L"weight", twoButtons ? L"1" : L"0");
  GetRoot()->UpdateLayout();
}

void SDlgTipFinish::SetLine(const wchar_t* name, const std::wstring& text) {
  SWindow* line = FindChildByName(name);
  if (!line) return;
  line->SetWindowText(text);
  line->SetToolTipText(text);
  line->SetAttribute(L"size", text.empty() ? kHidden : kContentSize);
}

void SDlgTipFinish::SetButton(const wchar_t* name, const std::wstring& text) {
  SWindow* button = FindChildByName(name);
  if (!button) return;
  button->SetWindowText(text);
  button->SetToolTipText(text);
  if (text.empty()) {
    button->SetAttribute(L"size", kHidden);
    return;
  }
  CSize extent;
  if (std::unique_ptr<IRenderTarget> rt = IRenderFactory::Current()->CreateRenderTarget()) {
    button->BeforePaintEx(rt.get());
    extent = rt->MeasureText(text);
  }
  button->SetAttribute(L"size", SizeText(extent.cx + kButtonExtraWidth, extent.cy + kButtonExtraHeight));
}

void SDlgTipFinish::ShrinkToContent() {
  const int shrink = kLayoutHeight - FinishTipHeight(kLayoutHeight, !iconSkin_.empty(), !mainLine_.empty(),
                                                     !description_.empty());
  CRect rc = GetWindowRect();
  rc.bottom -= ScaleLengthHalfUp(shrink, GetScale());
  SetHostAttribute(L"height", std::to_wstring(rc.Height()));
  MoveWindow(rc, TRUE);
  GetRoot()->Move(CRect(0, 0, rc.Width(), rc.Height()));
  CenterWindow(GetOwner());
}

}  // namespace SOUI
