#include "ui/tray/SShellNotifyIcon.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

#include "app/controller/CBllMain.h"
#include "app/modeset/CMgrMode.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/icon/icon_handle.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/win32/process/pointer_state.h"
#include "ui/flow/SDlgFlow.h"
#include "ui/tray/CShellNotifyHwnd2.h"
#include "ui/tray/tray_menu.h"

namespace SOUI {
namespace {

constexpr wchar_t kDefaultIcon[] = L"ICON_LOGO";
constexpr int kDefaultIconSize = 16;

int IntOr(const std::wstring& value, int fallback) {
  try {
    return std::stoi(value);
  } catch (...) {
    return fallback;
  }
}

TrayMenuState CurrentRecordState() {
  TrayMenuState state;
  const ModeBuilderPtr builder = CBllMain::GetInstance()->record.modes.GetCurrentBuilder();
  IRecOutput* output = builder ? builder->GetRecOutput() : nullptr;
  state.recording = output && output->HasState(IRecOutput::kStateActive);
  state.paused = output && output->HasState(IRecOutput::kStatePaused);
  state.modeUsesFlow = builder && builder->CanShowFlow();
  state.flowVisible = GetFlowDlg()->IsWindowVisible();
  return state;
}

}  // namespace

SShellNotifyIcon::~SShellNotifyIcon() { Remove(); }

HRESULT SShellNotifyIcon::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (name == L"ico") {
    LoadFrames(value);
  } else if (name == L"tip") {
    tip_ = value.substr(0, kTipLength - 1);
    if (messageWnd_) {
      FillTip();
      nid_.uFlags |= NIF_TIP;
      Shell_NotifyIconW(NIM_MODIFY, &nid_);
    }
  } else if (name == L"menu") {
    LoadMenuKind(value);
  } else if (name == L"deficoidx") {
    defaultFrame_ = IntOr(value, defaultFrame_);
  } else if (name == L"startframe") {
    startFrame_ = IntOr(value, startFrame_);
  } else if (name == L"duration") {
    durationMs_ = IntOr(value, durationMs_);
  } else {
    return SWindow::SetAttribute(name, value, loading);
  }
  return S_OK;
}

void SShellNotifyIcon::LoadFrames(const std::wstring& list) {
  // The shown icon may be one of the old frames: the new first frame replaces it.
  const bool shown = messageWnd_ != nullptr;
  for (HICON frame : frames_) DestroyIcon(frame);
  frames_.clear();
  frame_ = 0;
  size_t begin = 0;
  while (begin <= list.size()) {
    size_t end = list.find(L';', begin);
    if (end == std::wstring::npos) end = list.size();
    const std::wstring entry = list.substr(begin, end - begin);
    if (!entry.empty()) {
      const size_t colon = entry.rfind(L':');
      const bool sized = colon != std::wstring::npos;
      frames_.push_back(LoadIconHandle(sized ? entry.substr(0, colon) : entry,
                                       sized ? IntOr(entry.substr(colon + 1), 0) : 0));
    }
    begin = end + 1;
  }
  if (shown) {
    nid_.hIcon = frames_.empty() ? fallbackIcon_ : frames_.front();
    nid_.uFlags |= NIF_ICON;
    Shell_NotifyIconW(NIM_MODIFY, &nid_);
  }
}

void SShellNotifyIcon::LoadMenuKind(const std::wstring& resource) {
  menu_ = resource;
  menuKind_ = kMenuNone;
  pugi::xml_document doc;
  SResProviderMgr* res = SResProviderMgr::Current();
  if (!res || !res->LoadXmlDoc(doc, resource)) return;
  const std::string root = doc.document_element().name();
  if (root == "menu") menuKind_ = kMenuPlain;
  else if (root == "menuRoot") menuKind_ = kMenuExtended;
}

int SShellNotifyIcon::OnCreate(void*) {
  Display();
  return 0;
}

void SShellNotifyIcon::OnDestroy() {
  Remove();
  SWindow::OnDestroy();
}

HWND SShellNotifyIcon::GetMessageWindow() const { return messageWnd_ ? messageWnd_->m_hWnd : nullptr; }

void SShellNotifyIcon::Display() {
  if (!messageWnd_) {
    messageWnd_ = new CShellNotifyHwnd2(SNativeWnd::FromHwnd(GetHostHwnd()), this);
    if (!messageWnd_->Create()) {
      delete messageWnd_;
      messageWnd_ = nullptr;
      return;
    }
  }
  HICON icon = nullptr;
  if (!frames_.empty()) {
    if (frame_ < 0 || frame_ >= static_cast<int>(frames_.size())) frame_ = 0;
    icon = frames_[frame_];
  } else {
    if (!fallbackIcon_) fallbackIcon_ = LoadIconHandle(kDefaultIcon, kDefaultIconSize);
    icon = fallbackIcon_;
  }
  nid_.cbSize = NOTIFYICONDATAW_SIZE;
  nid_.hWnd = messageWnd_->m_hWnd;
  nid_.uID = kIconId;
  nid_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  nid_.uCallbackMessage = kCallbackMessage;
  nid_.hIcon = icon;
  FillTip();
  Shell_NotifyIconW(NIM_ADD, &nid_);
}

void SShellNotifyIcon::FillTip() {
  const size_t length = std::min(tip_.size(), kTipLength - 1);
  tip_.copy(nid_.szTip, length);
  nid_.szTip[length] = L'\0';
}

BOOL SShellNotifyIcon::AddAgain() {
  if (nid_.cbSize != NOTIFYICONDATAW_SIZE) return FALSE;
  return Shell_NotifyIconW(NIM_ADD, &nid_);
}

void SShellNotifyIcon::Remove() {
  if (messageWnd_) {
    Shell_NotifyIconW(NIM_DELETE, &nid_);
    messageWnd_->Detach();
    messageWnd_->PostMessage(WM_CLOSE);
    messageWnd_ = nullptr;
  }
  nid_ = NOTIFYICONDATAW{};
  for (HICON frame : frames_) DestroyIcon(frame);
  frames_.clear();
  if (fallbackIcon_) DestroyIcon(std::exchange(fallbackIcon_, nullptr));
}

void SShellNotifyIcon::ShowMenu() {
  if (menuKind_ != kMenuExtended && menuKind_ != kMenuPlain) return;
  SMenuEx menu;
  if (!menu.LoadMenu(menu_)) return;
  if (menuKind_ == kMenuExtended)
    for (const TrayMenuItem& item : TrayMenuItems(CurrentRecordState()))
      menu.AppendMenu(MF_STRING, item.id, item.text, item.icon);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, cursor.x, cursor.y, GetMessageWindow(), GetScale());
}

}  // namespace SOUI
