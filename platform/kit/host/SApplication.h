#pragma once
// The kit's application object, one per process: the render factory, the module the resources
// are compiled into, the window class name of the host windows (their X11 class), the object factories and the
// resource providers, the main message loop, the tooltip factory and the real-window handler.
//
// Threading: made, used and destroyed on the user-interface thread.
#include <pugixml.hpp>

#include <memory>
#include <string>

#include "platform/kit/core/SNamedID.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/host/IToolTip.h"
#include "platform/kit/host/SMessageLoop.h"
#include "platform/kit/host/window_command_filter.h"
#include "platform/kit/render/IRenderFactory.h"
#include "platform/kit/res/SResProviderMgr.h"

namespace SOUI {

inline constexpr const wchar_t* kDefaultWndClassName = L"SOUIHOST";

class IRealWndHandler;

// Registers the kit's own object classes with a factory manager.
class SObjectDefaultRegister {
 public:
  virtual ~SObjectDefaultRegister() = default;
  virtual void RegisterWindows(SObjectFactoryMgr* mgr) const;
  virtual void RegisterSkins(SObjectFactoryMgr* mgr) const;
};

class SApplication : public SResProviderMgr, public SObjectFactoryMgr {
 public:
  SApplication(IRenderFactory* renderFactory, HINSTANCE instance, const wchar_t* wndClassName = kDefaultWndClassName,
               const SObjectDefaultRegister& registrar = SObjectDefaultRegister());
  ~SApplication() override;

  static SApplication* getSingletonPtr();
  static SApplication& getSingleton() { return *getSingletonPtr(); }

  HINSTANCE GetInstance() const { return instance_; }
  const std::wstring& GetWndClassName() const { return wndClassName_; }
  IRenderFactory* GetRenderFactory() const { return renderFactory_; }

  SMessageLoop* GetMsgLoop() { return &mainLoop_; }
  BOOL AddMessageFilter(IMessageFilter* filter) { return mainLoop_.AddMessageFilter(filter); }
  BOOL RemoveMessageFilter(IMessageFilter* filter) { return mainLoop_.RemoveMessageFilter(filter); }
  // Runs the main loop until it is quit or the main window is destroyed.
  int Run(HWND mainWnd);
  HWND GetMainWnd() const { return mainWnd_; }

  void InitXmlNamedID(const SNamedIDEntry* entries, int count, BOOL sorted);
  // Adds the provider and loads the kit's system resources through it.
  BOOL LoadSystemResource(std::shared_ptr<IResProvider> provider);
  bool LoadXmlDocment(pugi::xml_document& doc, const std::wstring& type, const std::wstring& name) const {
    return LoadXmlDocByName(doc, type, name);
  }

  IToolTipFactory* GetToolTipFactory() const { return tooltipFactory_; }
  void SetToolTipFactory(IToolTipFactory* factory);
  IRealWndHandler* GetRealWndHandler() const { return realWndHandler_; }
  void SetRealWndHandler(IRealWndHandler* handler) { realWndHandler_ = handler; }

 protected:
  void OnLoadUiDef(const std::wstring& uidef) override;

 private:
  CAutoRefPtr<IRenderFactory> renderFactory_;
  HINSTANCE instance_;
  std::wstring wndClassName_;
  SMessageLoop mainLoop_;
  HWND mainWnd_ = nullptr;
  std::unique_ptr<IToolTipFactory> defaultTooltipFactory_;
  IToolTipFactory* tooltipFactory_;
  IRealWndHandler* realWndHandler_ = nullptr;
  WindowCommandFilter windowCommands_;
};

}  // namespace SOUI
