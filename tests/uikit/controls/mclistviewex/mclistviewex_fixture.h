#pragma once
// A shown host with a multi-column list of a fake adapter's rows, ten rows of 20 pixels at a
// time below a 24-pixel header, recording the list's selection events.
#include <string>
#include <vector>

#include "platform/kit/controls/basic/SScrollThumb.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/uikit/adapter/adapter_fixture.h"
#include "uikit/controls/header2/SHeaderCtrlEx.h"
#include "uikit/controls/mclistviewex/SMCListViewEx2.h"

namespace mclistviewex_test {

using namespace SOUI;
using adapter_test::RowsAdapter;

// A list 200 pixels of rows high below its header: ten rows of 20 at a time.
inline std::wstring ListXml(const std::wstring& tag, const std::wstring& attrs = {}) {
  return L"<" + tag + L" name=\"lv\" pos=\"0,0,@300,@224\" headerHeight=\"24\" " + attrs + L">"
         L"<header2 name=\"hdr\"><items><item width=\"100\">a</item><item width=\"200\">b</item></items></header2>"
         L"<template itemHeight=\"20\"/></" + tag + L">";
}

class MCListViewExTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterHeaderCtrlEx(kit_test::App());
    RegisterMCListViewEx(kit_test::App());
    RegisterMCListViewEx2(kit_test::App());
  }
  // Makes the list with `rows` rows and records its selection events.
  SMCListViewEx* Make(int rows, const std::wstring& attrs = {}, const std::wstring& tag = L"mclistviewex") {
    Add(ListXml(tag, attrs));
    auto* lv = Find<SMCListViewEx>(L"lv");
    if (!lv) return nullptr;
    adapter = AdoptRef(new RowsAdapter(rows));
    lv->SetAdapter(adapter);
    host.UpdateLayout();
    lv->subscribeEvent(EventLVSelChanging::EventID, [this](EventArgs* e) {
      auto* changing = static_cast<EventLVSelChanging*>(e);
      events.push_back(L"changing " + std::to_wstring(changing->iOldSel) + L">" + std::to_wstring(changing->iNewSel));
      changing->bCancel = cancel;
      return false;
    });
    lv->subscribeEvent(EventLVSelChanged::EventID, [this](EventArgs* e) {
      auto* changed = static_cast<EventLVSelChanged*>(e);
      events.push_back(L"changed " + std::to_wstring(changed->iOldSel) + L">" + std::to_wstring(changed->iNewSel));
      return false;
    });
    return lv;
  }
  static bool Checked(SMCListViewEx* lv, int row) {
    SItemPanel* panel = lv->GetItemPanel(row);
    return panel && (panel->GetState() & WndState_Check);
  }
  static void Key(SMCListViewEx* lv, UINT vk) { lv->SSendMessage(WM_KEYDOWN, vk); }
  // The columns fit across, so a scroll thumb that shows is the vertical one.
  static bool ShowsScrollThumb(SMCListViewEx* lv) {
    for (int i = 0; i < lv->GetChildrenCount(); ++i)
      if (lv->GetChild(i)->IsClass(SScrollThumb::GetClassName()) && lv->GetChild(i)->IsVisible()) return true;
    return false;
  }

  CAutoRefPtr<RowsAdapter> adapter;
  std::vector<std::wstring> events;
  bool cancel = false;
};

}  // namespace mclistviewex_test
