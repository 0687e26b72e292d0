#pragma once
// Every stock control by its tag: the registrar an application is made with, and the same
// registration for a factory manager that already exists.
//
// Threading: user-interface thread.
#include "platform/kit/host/SApplication.h"

namespace SOUI {

void RegisterStockControls(SObjectFactoryMgr* mgr);

class SStockControlsRegister : public SObjectDefaultRegister {
 public:
  void RegisterWindows(SObjectFactoryMgr* mgr) const override;
};

}  // namespace SOUI
