#pragma once
// "realwnd": a control that holds a native window made by the application's real-window
// handler ("wndclass", "wndname", "style", "exstyle", "init" describe it). The handler makes
// the window when the control is created, is told when it is placed or resized, and destroys it
// with the control. The handler may keep its own data in the control. On X11 another program's
// window is embedded in the control and follows its size; a window of ours is placed by its
// handler (told the control's place through the size and position operations) and shown or hidden
// with the control.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/window/SWindow.h"

class QWidget;

namespace SOUI {

class SRealWnd;

class IRealWndHandler {
 public:
  virtual ~IRealWndHandler() = default;
  // Returns the native window made for the control (null when the handler makes none).
  virtual HWND OnRealWndCreate(SRealWnd* wnd) = 0;
  virtual void OnRealWndDestroy(SRealWnd* wnd) = 0;
  virtual BOOL OnRealWndInit(SRealWnd* wnd) = 0;
  // TRUE when the handler placed the native window itself.
  virtual BOOL OnRealWndSize(SRealWnd* wnd) = 0;
  virtual BOOL OnRealWndPosition(SRealWnd* wnd, const RECT& rcScreen) = 0;
};

struct SRealWndParam {
  std::wstring className;
  std::wstring windowName;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::wstring init;
};

class SRealWnd : public SWindow {
  SOUI_CLASS_NAME_EX(SRealWnd, SWindow, L"realwnd", Window)
 public:
  SRealWnd();
  ~SRealWnd() override;

  const SRealWndParam& GetRealWndParam() const { return param_; }
  HWND GetRealHwnd() const { return realHwnd_; }
  void* GetData() const { return data_; }
  void SetData(void* data) { data_ = data; }

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

 protected:
  void OnDestroy() override;
  void OnSize(UINT type, CSize size) override;
  void OnShowWindow(BOOL show, UINT status) override;

 private:
  void DestroyReal();
  void Embed();
  void PlaceEmbedded();
  SRealWndParam param_;
  HWND realHwnd_ = nullptr;
  void* data_ = nullptr;
  bool created_ = false;
  QWidget* embedded_ = nullptr;  // the container of another program's window while embedded
};

}  // namespace SOUI
