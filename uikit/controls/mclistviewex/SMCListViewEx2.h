#pragma once
// "mclistviewex2": the "mclistviewex" list for rows holding windows that capture the pointer
// (a text field in a row): such a window keeps receiving the pointer's messages until it lets
// go. Qt already sends the pointer's events to the widget that grabbed it, so the list adds no
// routing of its own; the tag lets layouts ask for this behaviour by name.
//
// Threading: user-interface thread only.
#include "uikit/controls/mclistviewex/SMCListViewEx.h"

namespace SOUI {

class SMCListViewEx2 : public SMCListViewEx {
  SOUI_CLASS_NAME_EX(SMCListViewEx2, SMCListViewEx, L"mclistviewex2", Window)
};

class SObjectFactoryMgr;
// Makes "mclistviewex2" available to layouts.
void RegisterMCListViewEx2(SObjectFactoryMgr* mgr);

}  // namespace SOUI
