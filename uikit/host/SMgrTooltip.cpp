#include "uikit/host/SMgrTooltip.h"

#include "platform/kit/host/SApplication.h"
#include "platform/kit/host/SHostWnd.h"
#include "uikit/host/STooltipCmn.h"

namespace SOUI {
namespace {

// The two lowest style bits go with the tooltip window's popup style.
constexpr DWORD kTipStyle = WS_POPUP | WS_CLIPCHILDREN | 0x3;
constexpr DWORD kTipExStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;

}  // namespace

SMgrTooltip::SMgrTooltip() {
  auto* tip = new STooltipCmn;  // deletes itself with its window
  // A window refused during its creation has already been destroyed, and the object with it.
  if (!tip->Create(nullptr, kTipStyle, kTipExStyle, 0, 0, 0, 0)) return;
  tip->SendMessage(WM_INITDIALOG);
  tip->ShowWindow(SW_HIDE);
  tips_[0] = tip;
}

SMgrTooltip::~SMgrTooltip() {
  if (STooltipCmn* tip = GetTipWnd()) tip->DestroyWindow();
  tips_.clear();
}

STooltipCmn* SMgrTooltip::GetTipWnd() const {
  auto it = tips_.find(0);
  return it == tips_.end() ? nullptr : it->second;
}

BOOL SMgrTooltip::PreTranslateMessage(MSG* msg) {
  for (auto& [key, tip] : tips_)
    if (tip->PreTranslateMessage(msg)) return TRUE;
  return FALSE;
}

void SMgrTooltip::UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int scale) {
  auto it = tips_.find(id.dwHi);
  if (it == tips_.end()) it = tips_.find(0);
  if (it != tips_.end()) it->second->UpdateTip(id, rc, text, scale);
}

void SMgrTooltip::ClearTip() {
  for (auto& [key, tip] : tips_) tip->ClearTip();
}

void SMgrTooltip::RelayEvent(const MSG* msg) {
  for (auto& [key, tip] : tips_) tip->RelayEvent(msg);
}

void SMgrTooltip::ReplaceKitTooltip(SHostWnd& host) {
  IToolTip* kit = host.GetToolTip();
  SApplication* app = SApplication::getSingletonPtr();
  if (!kit || !app || !app->GetToolTipFactory()) return;
  SMessageLoop* loop = host.GetMsgLoop();
  if (loop) loop->RemoveMessageFilter(kit);
  app->GetToolTipFactory()->DestroyToolTip(kit);
  auto* own = new SMgrTooltip;
  host.SetToolTip(own);
  if (loop) loop->AddMessageFilter(own);
}

void SMgrTooltip::RemoveFrom(SHostWnd& host) {
  auto* own = dynamic_cast<SMgrTooltip*>(host.GetToolTip());
  if (!own) return;
  if (SMessageLoop* loop = host.GetMsgLoop()) loop->RemoveMessageFilter(own);
  delete own;
  host.SetToolTip(nullptr);
}

}  // namespace SOUI
