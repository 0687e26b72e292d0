#include "uikit/controls/mclistviewex/SMCListViewEx2.h"

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

void RegisterMCListViewEx2(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SMCListViewEx2>(); }

}  // namespace SOUI
