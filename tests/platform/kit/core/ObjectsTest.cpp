#include <gtest/gtest.h>

#include "platform/kit/core/SEventSet.h"
#include "platform/kit/core/SNamedID.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/skin/ISkinObj.h"

using namespace SOUI;

namespace {

class SBaseCtrl : public SObject {
  SOUI_CLASS_NAME_EX(SBaseCtrl, SObject, L"baseCtrl", Window)
};
class SDerivedCtrl : public SBaseCtrl {
  SOUI_CLASS_NAME_EX(SDerivedCtrl, SBaseCtrl, L"derivedCtrl", Window)
 public:
  int marker = 7;
};
class SOtherCtrl : public SObject {
  SOUI_CLASS_NAME_EX(SOtherCtrl, SObject, L"derivedCtrl", Window)
};
class SSameNameSkin : public ISkinObj {
  SOUI_CLASS_NAME_EX(SSameNameSkin, ISkinObj, L"derivedCtrl", Skin)
 public:
  void DrawByIndex(IRenderTarget*, const RECT&, int, BYTE) override {}
};

TEST(ObjectFactoryTest, RegistrationByLowerCaseTagRefusesSecondUnlessReplacing) {
  SObjectFactoryMgr mgr;
  EXPECT_TRUE(mgr.TplRegisterFactory<SDerivedCtrl>());
  EXPECT_FALSE(mgr.TplRegisterFactory<SOtherCtrl>());  // same key: the first stays
  SObject* o = mgr.CreateObject(SObjectInfo(L"DERIVEDCTRL", Window));
  ASSERT_NE(dynamic_cast<SDerivedCtrl*>(o), nullptr);
  delete o;

  // A skin of the same tag is another key.
  EXPECT_TRUE(mgr.TplRegisterFactory<SSameNameSkin>());
  SObject* skin = mgr.CreateObject(SObjectInfo(L"derivedctrl", Skin));
  EXPECT_NE(dynamic_cast<SSameNameSkin*>(skin), nullptr);
  delete skin;

  EXPECT_TRUE(mgr.TplRegisterFactory<SOtherCtrl>(true));
  o = mgr.CreateObject(SObjectInfo(L"derivedCtrl", Window));
  EXPECT_NE(dynamic_cast<SOtherCtrl*>(o), nullptr);
  delete o;
  EXPECT_EQ(mgr.CreateObject(SObjectInfo(L"nothing", Window)), nullptr);
}

TEST(ObjectFactoryTest, FactoryReportsTagBaseAndTypeAndIsClassWalksBases) {
  TplSObjectFactory<SDerivedCtrl> factory;
  EXPECT_EQ(factory.GetObjectInfo().name, L"derivedctrl");
  EXPECT_EQ(factory.GetObjectInfo().type, Window);
  EXPECT_STREQ(factory.BaseClassName(), L"baseCtrl");
  SDerivedCtrl d;
  EXPECT_TRUE(d.IsClass(L"derivedCtrl"));
  EXPECT_TRUE(d.IsClass(L"baseCtrl"));
  EXPECT_TRUE(d.IsClass(L"object"));
  EXPECT_FALSE(d.IsClass(L"derivedctrl"));  // tags compare exactly
  SBaseCtrl b;
  EXPECT_FALSE(b.IsClass(L"derivedCtrl"));
}

TEST(NamedIdTest, LookupBothWaysInOrdinalOrder) {
  static const SNamedIDEntry entries[] = {
      {L"AudioInputDeviceVolume", 65536}, {L"_name_start", 65535}, {L"btn_ok", 65537},
      {L"col1", 510}, {L"col3", 512}, {L"col5", 514},
  };
  SNamedID::InitXmlNamedID(entries, 6, TRUE);
  EXPECT_EQ(SNamedID::Name2ID(L"col3"), 512);
  EXPECT_EQ(SNamedID::Name2ID(L"_name_start"), 65535);
  EXPECT_EQ(SNamedID::Name2ID(L"AudioInputDeviceVolume"), 65536);
  EXPECT_EQ(SNamedID::Name2ID(L"btn_OK"), 0);
  EXPECT_EQ(SNamedID::Name2ID(L"IDOK"), 1);
  EXPECT_EQ(SNamedID::ID2Name(65537), L"btn_ok");

  // Entries handed over unsorted are sorted first.
  static const SNamedIDEntry unsorted[] = {{L"zeta", 3}, {L"alpha", 1}, {L"Mid", 2}};
  SNamedID::InitXmlNamedID(unsorted, 3, FALSE);
  EXPECT_EQ(SNamedID::Name2ID(L"alpha"), 1);
  EXPECT_EQ(SNamedID::Name2ID(L"Mid"), 2);
  EXPECT_EQ(SNamedID::Name2ID(L"zeta"), 3);

  // "name" gives the id through the table when no "id" is set.
  SBaseCtrl ctrl;
  ctrl.SetAttribute(L"name", L"zeta", TRUE);
  EXPECT_EQ(ctrl.GetID(), 3);
  ctrl.SetAttribute(L"id", L"0x10", TRUE);
  EXPECT_EQ(ctrl.GetID(), 16);
  SNamedID::InitXmlNamedID(nullptr, 0, TRUE);
}

SEVT_CLASS(EventTest1, 4242, L"on_test_one")
SEVT_CLASS_END

TEST(EventSetTest, SubscribersRunInOrderAndMutingSilencesThem) {
  SEventSet set;
  set.addEvent<EventTest1>();
  std::vector<int> calls;
  int first = set.subscribeEvent(EventTest1::EventID, [&](EventArgs*) { calls.push_back(1); return false; });
  set.subscribeEvent(EventTest1::EventID, [&](EventArgs* e) {
    calls.push_back(2);
    return e->IsClass(L"eventargs");
  });
  EXPECT_EQ(set.subscribeEvent(99, [](EventArgs*) { return true; }), 0);  // no such event

  SBaseCtrl sender;
  sender.SetAttribute(L"name", L"sender", TRUE);
  EventTest1 evt(&sender);
  EXPECT_EQ(evt.nameFrom, L"sender");
  set.FireEvent(evt);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(evt.handled, 1u);

  set.setMutedState(true);
  set.setMutedState(true);
  set.setMutedState(false);
  EventTest1 muted(&sender);
  set.FireEvent(muted);
  EXPECT_EQ(calls.size(), 2u);
  set.setMutedState(false);

  set.setEventMuted(EventTest1::EventID, true);
  set.FireEvent(muted);
  EXPECT_EQ(calls.size(), 2u);
  set.setEventMuted(EventTest1::EventID, false);

  EXPECT_TRUE(set.unsubscribeEvent(EventTest1::EventID, first));
  EventTest1 again(&sender);
  set.FireEvent(again);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

TEST(KitTextTest, NumbersBooleansAndResourceNames) {
  struct {
    const wchar_t* text;
    bool ok;
    int value;
  } ints[] = {{L"42", true, 42}, {L"-7", true, -7}, {L"0x1F", true, 31}, {L" 12 ", true, 12},
              {L"", false, 0},   {L"0x", false, 0}, {L"12a", false, 0},  {L"0xFFFFFFFF", true, -1}};
  for (const auto& c : ints) {
    int v = 0;
    EXPECT_EQ(ParseKitInt(c.text, &v), c.ok) << std::string(c.text, c.text + wcslen(c.text));
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  EXPECT_FALSE(ParseKitBool(L"0"));
  EXPECT_FALSE(ParseKitBool(L"FALSE"));
  EXPECT_TRUE(ParseKitBool(L"no"));
  EXPECT_TRUE(ParseKitBool(L""));

  EXPECT_EQ(SplitResName(L"layout:part_optApp_video"), std::make_pair(std::wstring(L"layout"), std::wstring(L"part_optApp_video")));
  EXPECT_EQ(SplitResName(L"a:b:c"), std::make_pair(std::wstring(L"a"), std::wstring(L"b:c")));
  EXPECT_EQ(SplitResName(L"global_skin"), std::make_pair(std::wstring(), std::wstring(L"global_skin")));
}

}  // namespace
