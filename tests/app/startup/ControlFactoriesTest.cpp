#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/startup/control_factories.h"
#include "platform/kit/controls/anim/SAnimateImgWnd.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/skin/SSkinGif.h"
#include "ui/magnifier/SCtrlMagnifier.h"
#include "ui/paint/SPaintBoard.h"
#include "ui/tray/SShellNotifyIcon.h"
#include "tests/platform/kit/kit_test_app.h"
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

namespace {

struct Row {
  const wchar_t* tag;
  const wchar_t* baseTag;
  int type;
  std::vector<std::pair<int, const wchar_t*>> events;  // added by the constructor
};

const Row kRows[] = {
    {L"mclistviewex", L"mclistview", Window, {}},
    {L"header2", L"header", Window, {}},
    {L"part", L"captionex", Window, {}},
    {L"timerWnd", L"window", Window, {{10030001, L"on_event_tw_timing"}}},
    {L"paintBoard", L"window", Window, {}},
    {L"captionex", L"caption", Window, {}},
    {L"shellnotifyicon", L"window", Window, {}},
    {L"listboxEx", L"listbox", Window, {}},
    {L"comboboxEx", L"combobase", Window, {{10001010, L"on_combobox_sel_changing"}, {12001, L"on_listbox_sel_changed"}}},
    {L"imgex", L"img", Window, {}},
    {L"screenshotEx", L"window", Window, {{10000001, L"on_screenshot_select_changed"}}},
    {L"iconex", L"icon", Window, {}},
    {L"magnfier", L"window", Window, {}},
    {L"tileviewex", L"tileview", Window, {{10030002, L"on_event_tv_loseSel"}}},
    {L"wndicon", L"window", Window, {}},
    {L"wndThumb", L"window", Window, {}},
    {L"switch", L"progress", Window, {{17000, L"on_slider_pos"}}},
    {L"edit2", L"edit", Window, {{10000011, L"on_richedit_edit_end"}}},
    {L"obsSource", L"caption", Window, {}},
    {L"realwndex", L"realwnd", Window, {}},
    {L"tabctrlex",
     L"window",
     Window,
     {{11000, L"on_tab_sel_changing"}, {11001, L"on_tab_sel_changed"}, {11002, L"on_tab_item_hover"}, {11003, L"on_tab_item_leave"}}},
    {L"pageex", L"window", Window, {}},
    {L"animateimgex", L"animateimg", Window, {}},
    {L"mclistviewex2", L"mclistviewex", Window, {}},
    {L"hotkeyex", L"hotkey", Window, {{10000099, L"on_hk_state_change"}}},
    {L"sliderbarEx2", L"sliderbar", Window, {}},
    {L"starsrating", L"window", Window, {}},
    {L"gifplayer", L"window", Window, {}},
    {L"gif", L"skinani", Skin, {}},
};

// A window class under the tag of a registered row, to try to displace it.
class FakeSwitch : public SWindow {
  SOUI_CLASS_NAME_EX(FakeSwitch, SWindow, L"switch", Window)
};
// A window class under the tag of the GIF skin.
class GifWindow : public SWindow {
  SOUI_CLASS_NAME_EX(GifWindow, SWindow, L"gif", Window)
};

template <class... T>
std::vector<bool> RegisterAgain() {
  return {kit_test::App()->TplRegisterFactory<T>()...};
}

class ControlFactoriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterStockControls(kit_test::App());
    gifPlayerWasStock_ = kit_test::App()->CreateObject(SObjectInfo(L"gifplayer", Window)) != nullptr;
    RegisterControlFactories();
  }
  static inline bool gifPlayerWasStock_ = false;
};

TEST_F(ControlFactoriesTest, EveryRowCreatesItsClassWithItsBaseAndEvents) {
  EXPECT_FALSE(gifPlayerWasStock_) << "the stock registrar must leave the GIF player to the program";
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.tag);
    std::unique_ptr<SObject> object(kit_test::App()->CreateObject(SObjectInfo(row.tag, row.type)));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(std::wstring(object->GetObjectClass()), row.tag);  // the tag keeps its case
    EXPECT_EQ(object->GetObjectType(), row.type);
    EXPECT_TRUE(object->IsClass(row.baseTag));
    if (auto* window = dynamic_cast<SWindow*>(object.get())) {
      for (const auto& [id, name] : row.events) EXPECT_EQ(window->GetEventSet()->eventName(id), name) << id;
    }
  }
}

TEST_F(ControlFactoriesTest, ALayoutOfEveryTagInAnyCaseBuildsThoseClasses) {
  SHostWnd host(L"LAYOUT:all_tags");
  ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
  for (const Row& row : kRows) {
    if (row.type != Window) continue;
    const std::wstring name = L"row_" + std::wstring(row.tag);
    SWindow* w = host.FindChildByName(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_EQ(std::wstring(w->GetObjectClass()), row.tag) << name;
  }
  EXPECT_NE(host.FindChildByName2<SCtrlSwitch>(L"row_switch"), nullptr);  // written "SWITCH"
  // A class check walks up the bases, never down.
  EXPECT_NE(host.FindChildByName2<SMCListViewEx>(L"row_mclistviewex2"), nullptr);
  EXPECT_EQ(host.FindChildByName2<SMCListViewEx2>(L"row_mclistviewex"), nullptr);
}

TEST_F(ControlFactoriesTest, RegisteringARowAgainIsRefusedAndKeepsTheFirst) {
  const std::vector<bool> again =
      RegisterAgain<SMCListViewEx, SHeaderCtrlEx, SCtrlPart, STimerWnd, SPaintBoard, SCaptionEx, SShellNotifyIcon, SListBoxEx, SComboBoxEx, SImageWndEx,
                    SCtrlSelectRectagle, SCtrlIConEx, SCtrlMagnifier, STileViewEx, SCtrlWndicon, SCtrlWndThumbnail, SCtrlSwitch,
                    SCtrlEditEx, SCtrlObssource, SRealWndEx, STabCtrlEx, STabPageEx, SAnimateImgWndEx, SMCListViewEx2,
                    SCtrlHotkeyEx, SSliderBarEx, SStarsRating, SGifPlayer, SSkinGif>();
  for (size_t i = 0; i < again.size(); ++i) EXPECT_FALSE(again[i]) << kRows[i].tag;

  EXPECT_FALSE(kit_test::App()->TplRegisterFactory<FakeSwitch>());
  std::unique_ptr<SObject> sw(kit_test::App()->CreateObject(SObjectInfo(L"switch", Window)));
  EXPECT_NE(dynamic_cast<SCtrlSwitch*>(sw.get()), nullptr);
}

TEST_F(ControlFactoriesTest, TheGifSkinAndAGifWindowAreSeparateKeys) {
  EXPECT_EQ(kit_test::App()->CreateObject(SObjectInfo(L"gif", Window)), nullptr);
  EXPECT_TRUE(kit_test::App()->TplRegisterFactory<GifWindow>());
  std::unique_ptr<SObject> window(kit_test::App()->CreateObject(SObjectInfo(L"gif", Window)));
  std::unique_ptr<SObject> skin(kit_test::App()->CreateObject(SObjectInfo(L"gif", Skin)));
  EXPECT_NE(dynamic_cast<GifWindow*>(window.get()), nullptr);
  EXPECT_NE(dynamic_cast<SSkinGif*>(skin.get()), nullptr);
}

}  // namespace
