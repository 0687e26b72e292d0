// The control as layouts name it: its tag, its base, its kind and its event.
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/kit/kit_test_app.h"
#include "tests/uikit/controls/webkit/web_host_fixture.h"

using namespace web_test;

namespace {

TEST_F(WebViewTest, TheTagMakesAFocusableWindowWithItsEvent) {
  kit_test::App()->TplRegisterFactory<SOUI::SWkeWebkit>();
  std::unique_ptr<SOUI::SObject> object(
      kit_test::App()->CreateObject(SOUI::SObjectInfo(L"wkeWebkit", SOUI::Window)));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(std::wstring(object->GetObjectClass()), L"wkeWebkit");
  EXPECT_TRUE(object->IsClass(L"window"));
  auto* window = dynamic_cast<SOUI::SWindow*>(object.get());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetEventSet()->eventName(32071414), L"on_wkenotify");

  WebHost* host = Open(L"");
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(Web(host)->IsFocusable());
  EXPECT_NE(Web(host)->GetWebView(), nullptr);
  EXPECT_EQ(SOUI::SWkeWebkit::FromWebView(Web(host)->GetWebView()), Web(host));
}

}  // namespace

namespace {

TEST_F(WebViewTest, WithoutTheEngineALoadFails) {
  const std::string page = ServePage("no-engine.html", "<html><body>never shown</body></html>");
  EXPECT_EQ(RunThisProgram({std::string(kNoEnginePageVariable) + "=" + page}), 0);
}

}  // namespace
