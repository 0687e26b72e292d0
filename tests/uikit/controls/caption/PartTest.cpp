#include <QTest>

#include <algorithm>
#include <memory>

#include "tests/platform/kit/controls/controls_fixture.h"
#include "tests/platform/kit/memory_res_provider.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;
using kit_test::MemoryResProvider;

namespace {

// A handler that writes down every call it gets; it stops the messages named in `stop`.
class RecordingHandler : public ISCtrlPartHandler {
 public:
  using ISCtrlPartHandler::ISCtrlPartHandler;
  struct Call {
    UINT msg;
    WPARAM a;
    LPARAM b;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;
  std::vector<UINT> stop;
  LRESULT messageResult = 0;
  SWindow* foundAtInit = nullptr;

  void OnInitDialog() override {
    foundAtInit = FindChildByName(L"btn_b");
    Record(WM_INITDIALOG, 0, 0);
  }
  void OnCommand(UINT code, UINT id, LPARAM lParam) override { Record(WM_COMMAND, (code << 16) | id, lParam); }
  LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
    Record(msg, wParam, lParam);
    return messageResult;
  }
  void OnCopyData(WPARAM wParam, LPARAM lParam) override { Record(WM_COPYDATA, wParam, lParam); }
  void OnTimer(UINT_PTR id) override { Record(WM_TIMER, id, 0); }

 private:
  void Record(UINT msg, WPARAM a, LPARAM b) {
    calls.push_back({msg, a, b});
    if (std::find(stop.begin(), stop.end(), msg) != stop.end()) GetPart()->SetMsgHandled(TRUE);
  }
};

class PartTest : public kit_test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    RegisterCaptionExAndPart(kit_test::App());
    layouts->Add(L"LAYOUT", L"part_two",
                 "<include><text name=\"txt_a\" pos=\"0,0,@50,@20\"/><button name=\"btn_b\" pos=\"0,30,@50,@20\"/></include>");
    layouts->Add(L"layoutglobal", L"part_main_caption", "<include><text name=\"txt_c\" pos=\"0,0,@50,@20\"/></include>");
    kit_test::App()->AddResProvider(layouts);
  }
  void TearDown() override { kit_test::App()->RemoveResProvider(layouts.get()); }

  SCtrlPart* MakePart(const std::wstring& src) {
    Add(L"<part name=\"part\" pos=\"10,10,@200,@100\" src=\"" + src + L"\"/>");
    return Find<SCtrlPart>(L"part");
  }
  bool Asked(const std::wstring& type, const std::wstring& name) const {
    const auto& r = layouts->requests;
    return std::find(r.begin(), r.end(), MemoryResProvider::Key(type, name)) != r.end();
  }
  static std::vector<std::wstring> ChildNames(SWindow* w) {
    std::vector<std::wstring> names;
    for (int i = 0; i < w->GetChildrenCount(); ++i) names.push_back(w->GetChild(i)->GetName());
    return names;
  }

  std::shared_ptr<MemoryResProvider> layouts = std::make_shared<MemoryResProvider>();
};

TEST_F(PartTest, LayoutMakesThePartsChildrenFromItsSource) {
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  EXPECT_TRUE(part->IsClass(SCaptionEx::GetClassName()));
  EXPECT_TRUE(Asked(L"LAYOUT", L"part_two"));  // a name alone is a layout
  EXPECT_EQ(ChildNames(part), (std::vector<std::wstring>{L"txt_a", L"btn_b"}));
  EXPECT_EQ(part->GetSrc(), L"part_two");
  EXPECT_EQ(part->FindChildByName(L"btn_b")->GetWindowRect(), CRect(10, 40, 60, 60));
}

TEST_F(PartTest, SourceSplitsAtItsFirstColon) {
  struct Case {
    const wchar_t* src;
    const wchar_t* type;
    const wchar_t* name;
  };
  const Case cases[] = {
      {L"layoutglobal:part_main_caption", L"layoutglobal", L"part_main_caption"},
      {L"layout:part:optApp", L"layout", L"part:optApp"},
      {L"part_optApp_video", L"LAYOUT", L"part_optApp_video"},
  };
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  for (const Case& c : cases) {
    layouts->requests.clear();
    EXPECT_EQ(part->LoadSrc(c.src), E_NOTIMPL) << c.src;  // passed on to the base classes too
    EXPECT_TRUE(Asked(c.type, c.name)) << c.src;
    EXPECT_EQ(part->GetSrc(), c.src);
  }
}

TEST_F(PartTest, NewSourceReplacesAllOfTheOldOnesWindowsOnly) {
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  part->CreateChildren(L"<text name=\"txt_own\"/>");

  part->SetAttribute(L"SRC", L"layoutglobal:part_main_caption");
  EXPECT_EQ(ChildNames(part), (std::vector<std::wstring>{L"txt_own", L"txt_c"}));

  part->SetAttribute(L"src", L"");  // an empty value changes nothing
  EXPECT_EQ(ChildNames(part), (std::vector<std::wstring>{L"txt_own", L"txt_c"}));
  EXPECT_EQ(part->GetSrc(), L"layoutglobal:part_main_caption");

  part->SetAttribute(L"src", L"layout:part_missing");  // nothing reported, the old layout gone
  EXPECT_EQ(ChildNames(part), (std::vector<std::wstring>{L"txt_own"}));
  EXPECT_EQ(part->GetSrc(), L"layout:part_missing");
}

TEST_F(PartTest, SetHandlerInitialisesTheHandlerAtOnceWithThePartsChildren) {
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  int hostObject = 0;
  RecordingHandler handler(&hostObject, part);
  part->SetHandler(&handler);
  EXPECT_EQ(part->GetHandler(), &handler);
  EXPECT_EQ(handler.calls, (std::vector<RecordingHandler::Call>{{WM_INITDIALOG, 0, 0}}));
  EXPECT_EQ(handler.foundAtInit, part->FindChildByName(L"btn_b"));
  EXPECT_EQ(handler.GetHost(), &hostObject);
  part->SetHandler(&handler);
  EXPECT_EQ(handler.calls.size(), 2u);

  part->SetHandler(nullptr);  // detached: nothing reaches it any more
  part->SSendMessage(WM_USER + 1);
  EXPECT_EQ(handler.calls.size(), 2u);
}

TEST_F(PartTest, RoutesItsWindowMessagesToTheHandler) {
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  RecordingHandler handler(nullptr, part);
  part->SetHandler(&handler);
  handler.calls.clear();
  handler.messageResult = 42;

  COPYDATASTRUCT data{};
  part->SSendMessage(WM_COMMAND, MAKELONG(0x1234, 7), 99);
  part->SSendMessage(WM_COPYDATA, 5, reinterpret_cast<LPARAM>(&data));
  part->SSendMessage(WM_TIMER, 3);
  BOOL handled = TRUE;
  EXPECT_EQ(part->SSendMessage(WM_USER + 5, 1, 2, &handled), 42);  // the handler's result stands
  EXPECT_FALSE(handled);
  part->SSendMessage(WM_SIZE, 0, 0);  // not a handler's message
  EXPECT_EQ(handler.calls, (std::vector<RecordingHandler::Call>{
                               {WM_COMMAND, (7u << 16) | 0x1234u, 99},
                               {WM_COPYDATA, 5, reinterpret_cast<LPARAM>(&data)},
                               {WM_TIMER, 3, 0},
                               {WM_USER + 5, 1, 2},
                           }));

  handler.calls.clear();
  part->SetTimer(9, 1);  // a real timer of the part
  ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.calls.empty(); }, 5000));
  part->KillTimer(9);
  EXPECT_EQ(handler.calls.front(), (RecordingHandler::Call{WM_TIMER, 9, 0}));
}

TEST_F(PartTest, UnhandledMessagesGoOnToTheKitAndHandledOnesStop) {
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  RecordingHandler handler(nullptr, part);
  part->SetHandler(&handler);

  handler.messageResult = 42;
  host.SetScale(150);  // the kit's scale message is a user message as well
  EXPECT_EQ(handler.calls.back().msg, UM_SETSCALE);
  EXPECT_EQ(part->GetScale(), 150);
  EXPECT_EQ(part->FindChildByName(L"txt_a")->GetScale(), 150);

  handler.stop = {UM_SETSCALE};
  BOOL handled = FALSE;
  EXPECT_EQ(part->SSendMessage(UM_SETSCALE, 200, 0, &handled), 42);
  EXPECT_TRUE(handled);
  EXPECT_EQ(part->GetScale(), 150);
}

TEST_F(PartTest, WithoutAHandlerThePartIsACaption) {
  SCtrlPart* part = MakePart(L"part_two");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->SSendMessage(WM_USER + 5), 0);
  QTest::mouseDClick(window, Qt::LeftButton, {}, {150, 100});  // beside the part's children
  ASSERT_EVENTUALLY(host.GetNativeWidget()->isMaximized());
  host.GetNativeWidget()->showNormal();
}

}  // namespace
