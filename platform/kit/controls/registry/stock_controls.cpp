#include "platform/kit/controls/registry/stock_controls.h"

#include "platform/kit/controls/anim/SAnimateImgWnd.h"
#include "platform/kit/controls/basic/SButton.h"
#include "platform/kit/controls/basic/SCheckBox.h"
#include "platform/kit/controls/basic/SImageWnd.h"
#include "platform/kit/controls/basic/SProgress.h"
#include "platform/kit/controls/basic/SStatic.h"
#include "platform/kit/controls/combo/SComboBox.h"
#include "platform/kit/controls/datetime/SDateTimePicker.h"
#include "platform/kit/controls/edit/SHotKeyCtrl.h"
#include "platform/kit/controls/edit/SRichEdit.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "platform/kit/controls/listview/STileView.h"
#include "platform/kit/controls/scroll/SScrollView.h"
#include "platform/kit/controls/tab/STabCtrl.h"

namespace SOUI {

void RegisterStockControls(SObjectFactoryMgr* mgr) {
  RegisterStaticControls(mgr);
  RegisterButtonControls(mgr);
  RegisterCheckControls(mgr);
  RegisterImageControls(mgr);
  RegisterProgressControls(mgr);
  RegisterEditControls(mgr);
  RegisterHotKeyControls(mgr);
  RegisterListBoxControls(mgr);
  RegisterComboControls(mgr);
  RegisterTabControls(mgr);
  RegisterListViewControls(mgr);
  RegisterTileViewControls(mgr);
  RegisterScrollControls(mgr);
  RegisterAnimationControls(mgr);
  RegisterDateTimeControls(mgr);
}

void SStockControlsRegister::RegisterWindows(SObjectFactoryMgr* mgr) const {
  SObjectDefaultRegister::RegisterWindows(mgr);
  RegisterStockControls(mgr);
}

}  // namespace SOUI
