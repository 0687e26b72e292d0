#include "platform/kit/host/SApplication.h"

#include <QCoreApplication>
#include <QString>

#include "platform/kit/host/SRealWnd.h"
#include "platform/kit/host/own_window_ids.h"
#include "platform/win32/process/window_commands.h"
#include "platform/win32/process/x_connection.h"
#include "platform/kit/host/STipCtrl.h"
#include "platform/kit/skin/SSkinColorRect.h"
#include "platform/kit/skin/SSkinImgList.h"
#include "platform/kit/skin/SSkinScrollbar.h"
#include "platform/kit/skin/SUiDef.h"
#include "platform/kit/window/SWindow.h"
#include "platform/kit/window/deferred_delete.h"

namespace SOUI {
namespace {
SApplication* g_app = nullptr;
}

void SObjectDefaultRegister::RegisterWindows(SObjectFactoryMgr* mgr) const {
  mgr->TplRegisterFactory<SWindow>();
  mgr->TplRegisterFactory<SRealWnd>();
}

void SObjectDefaultRegister::RegisterSkins(SObjectFactoryMgr* mgr) const {
  mgr->TplRegisterFactory<SSkinImgList>();
  mgr->TplRegisterFactory<SSkinImgFrame>();
  mgr->TplRegisterFactory<SSkinColorRect>();
  mgr->TplRegisterFactory<SSkinScrollbar>();
}

SApplication::SApplication(IRenderFactory* renderFactory, HINSTANCE instance, const wchar_t* wndClassName,
                           const SObjectDefaultRegister& registrar)
    : renderFactory_(renderFactory),
      instance_(instance),
      wndClassName_(wndClassName ? wndClassName : kDefaultWndClassName),
      defaultTooltipFactory_(std::make_unique<STipCtrlFactory>()),
      tooltipFactory_(defaultTooltipFactory_.get()) {
  g_app = this;
  IRenderFactory::SetCurrent(renderFactory);
  registrar.RegisterWindows(this);
  registrar.RegisterSkins(this);
  SetOwnWindowResolver(&OwnXWindow);
  SetOwnWindowCommandCarrier(&CarryOutOwnWindowCommand);
  if (QCoreApplication* qt = QCoreApplication::instance()) qt->installNativeEventFilter(&windowCommands_);
  // The window system learns the class from the application's name when the first window is
  // made: host windows then carry it (with the program's name as the instance), and other
  // programs, a second instance of this one among them, find them by it.
  QCoreApplication::setApplicationName(QString::fromStdWString(wndClassName_));
}

SApplication::~SApplication() {
  // Windows destroyed after the last loop ended would wait for a loop that never comes.
  DeleteWaitingWindows();
  SetOwnWindowResolver(nullptr);
  SetOwnWindowCommandCarrier(nullptr);
  if (QCoreApplication* qt = QCoreApplication::instance()) qt->removeNativeEventFilter(&windowCommands_);
  if (g_app == this) g_app = nullptr;
  IRenderFactory::SetCurrent(nullptr);
}

SApplication* SApplication::getSingletonPtr() { return g_app; }

int SApplication::Run(HWND mainWnd) {
  mainWnd_ = mainWnd;
  int code = mainLoop_.Run();
  mainWnd_ = nullptr;
  return code;
}

void SApplication::InitXmlNamedID(const SNamedIDEntry* entries, int count, BOOL sorted) {
  SNamedID::InitXmlNamedID(entries, count, sorted);
}

BOOL SApplication::LoadSystemResource(std::shared_ptr<IResProvider> provider) {
  if (!provider) return FALSE;
  AddResProvider(std::move(provider));
  return SUiDef::LoadSystemResources() ? TRUE : FALSE;
}

void SApplication::SetToolTipFactory(IToolTipFactory* factory) {
  tooltipFactory_ = factory ? factory : defaultTooltipFactory_.get();
}

void SApplication::OnLoadUiDef(const std::wstring& uidef) { SUiDef::Load(uidef); }

}  // namespace SOUI
