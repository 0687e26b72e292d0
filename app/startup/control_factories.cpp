#include "app/startup/control_factories.h"

#include "platform/kit/controls/anim/SAnimateImgWnd.h"
#include "platform/kit/host/SApplication.h"
#include "platform/kit/skin/SSkinGif.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "ui/paint/SPaintBoard.h"
#include "ui/tray/SShellNotifyIcon.h"
#include "uikit/controls/animateimgex/SAnimateImgWndEx.h"
#include "uikit/controls/caption/SCaptionEx.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/edit/SCtrlEditEx.h"
#include "uikit/controls/header2/SHeaderCtrlEx.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"
#include "uikit/controls/icon/SCtrlIConEx.h"
#include "uikit/controls/listbox/SListBoxEx.h"
#include "uikit/controls/mclistviewex/SMCListViewEx.h"
#include "uikit/controls/mclistviewex/SMCListViewEx2.h"
#include "uikit/controls/obssource/SCtrlObssource.h"
#include "uikit/controls/realwndex/SRealWndEx.h"
#include "uikit/controls/selectrect/SCtrlSelectRectagle.h"
#include "uikit/controls/sliderex/SSliderBarEx.h"
#include "uikit/controls/starsrating/SStarsRating.h"
#include "uikit/controls/switch/SCtrlSwitch.h"
#include "uikit/controls/tabctrlex/STabCtrlEx.h"
#include "uikit/controls/tabctrlex/STabPageEx.h"
#include "uikit/controls/tileview/STileViewEx.h"
#include "uikit/controls/timer/STimerWnd.h"
#include "uikit/controls/urlimage/SImageWndEx.h"
#include "uikit/controls/wndicon/SCtrlWndicon.h"
#include "uikit/controls/wndthumb/SCtrlWndThumbnail.h"

using namespace SOUI;

// The web view's control comes first, from RegisterWebViewControl: only the program links the
// engine.
void RegisterControlFactories() {
  SApplication& app = SApplication::getSingleton();
  app.TplRegisterFactory<SMCListViewEx>();
  app.TplRegisterFactory<SHeaderCtrlEx>();
  app.TplRegisterFactory<SCtrlPart>();
  app.TplRegisterFactory<STimerWnd>();
  app.TplRegisterFactory<SPaintBoard>();
  app.TplRegisterFactory<SCaptionEx>();
  app.TplRegisterFactory<SShellNotifyIcon>();
  app.TplRegisterFactory<SListBoxEx>();
  app.TplRegisterFactory<SComboBoxEx>();
  app.TplRegisterFactory<SImageWndEx>();
  app.TplRegisterFactory<SCtrlSelectRectagle>();
  app.TplRegisterFactory<SCtrlIConEx>();
  app.TplRegisterFactory<SCtrlMagnifier>();
  app.TplRegisterFactory<STileViewEx>();
  app.TplRegisterFactory<SCtrlWndicon>();
  app.TplRegisterFactory<SCtrlWndThumbnail>();
  app.TplRegisterFactory<SCtrlSwitch>();
  app.TplRegisterFactory<SCtrlEditEx>();
  app.TplRegisterFactory<SCtrlObssource>();
  app.TplRegisterFactory<SRealWndEx>();
  app.TplRegisterFactory<STabCtrlEx>();
  app.TplRegisterFactory<STabPageEx>();
  app.TplRegisterFactory<SAnimateImgWndEx>();
  app.TplRegisterFactory<SMCListViewEx2>();
  app.TplRegisterFactory<SCtrlHotkeyEx>();
  app.TplRegisterFactory<SSliderBarEx>();
  app.TplRegisterFactory<SStarsRating>();
  app.TplRegisterFactory<SGifPlayer>();
  app.TplRegisterFactory<SSkinGif>();
}
