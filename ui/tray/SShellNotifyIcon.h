#pragma once
// The program's icon in the desktop's notification area, placed as an element of a host window's
// layout ("shellnotifyicon": attributes "ico" — icon resources "NAME:size" separated by ";", one
// frame each —, "tip", "menu", "deficoidx", "startframe", "duration"). Once the host window
// exists the icon is added with the first frame (the 16-pixel "ICON_LOGO" without frames); it
// goes when the control is destroyed. A hidden message window receives the icon's presses: a
// left press shows the host window and switches to it, a right press opens the menu; both do
// nothing while a modal dialog is open. The menu's commands and the presses reach the host
// window's message map first. An extended menu ("menuRoot") gets the record commands by the
// controller's recording state and the floating bar's toggle; a plain one ("menu") is shown as
// it is; without a menu nothing opens. A restarted tray gets the icon again.
//
// Threading: user-interface thread only.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/kit/window/SWindow.h"
#include "platform/win32/shell/tray/notify_icon.h"

namespace SOUI {

class CShellNotifyHwnd2;

class SShellNotifyIcon : public SWindow {
  SOUI_CLASS_NAME_EX(SShellNotifyIcon, SWindow, L"shellnotifyicon", Window)
 public:
  static constexpr UINT kIconId = 100;
  static constexpr UINT kCallbackMessage = 1138;
  static constexpr std::size_t kTipLength = 128;
  enum MenuKind { kMenuPlain = 0, kMenuExtended = 1, kMenuNone = 2 };

  SShellNotifyIcon() = default;
  ~SShellNotifyIcon() override;

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  void ShowMenu();
  // The icon handed to the tray again (its restart); the shell's answer.
  BOOL AddAgain();
  const std::wstring& GetTip() const { return tip_; }
  HWND GetMessageWindow() const;

 protected:
  int OnCreate(void*) override;
  void OnDestroy() override;

 private:
  void Display();
  void Remove();
  void LoadFrames(const std::wstring& list);
  void LoadMenuKind(const std::wstring& resource);
  void FillTip();

  NOTIFYICONDATAW nid_{};
  std::wstring menu_;
  int menuKind_ = kMenuNone;
  std::wstring tip_;
  std::vector<HICON> frames_;
  HICON fallbackIcon_ = nullptr;
  int frame_ = 0;
  int defaultFrame_ = 0;
  int startFrame_ = 1;
  int durationMs_ = 200;
  CShellNotifyHwnd2* messageWnd_ = nullptr;
};

}  // namespace SOUI
