#pragma once
// Host windows with a web-view control, made from layouts the tests write, and what they were
// told: every EventWkeNotify code and WM_WEBDLG_RELAYOUT in the order they came.
#include <gtest/gtest.h>

#include <QPoint>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace web_test {

// The engine's profile folder: the one this variable names (a second process of a test), else a
// fresh one made once per test process.
inline constexpr char kProfileVariable[] = "VELMARIS_WEBVIEW_PROFILE";
std::wstring ProfileFolder();
// Removes the folder ProfileFolder made (once the engine ended).
void RemoveMadeProfileFolder();

// "code N" for an event, "relayout N" for the message.
class WebHost : public SOUI::SHostWnd {
 public:
  explicit WebHost(const std::wstring& layout) : SHostWnd(layout) {}
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(SOUI::EventArgs* evt) override;
  // What came, without the codes a page raises as it works (3 and 5).
  std::vector<std::string> Outcomes() const;
  bool Has(const std::string& note) const;

  std::vector<std::string> notes;
  std::wstring lastUrl;  // of the last code 6
};

// Writes a page into the test server's folder and answers its address.
std::string ServePage(const std::string& name, const std::string& html);
// The decoded fragment of an address (what a page's script put after "#").
std::wstring Fragment(const std::wstring& url);
// How many requests the test server had for a page of ServePage.
int PageRequests(const std::string& name);
// The screen position of a point of the control, from where its host is now.
QPoint OnScreen(WebHost* host, SOUI::SWkeWebkit* web, int x, int y);

// Given to a second process of the test program: the page it loads, and the fragment the page
// must come to (its exit code 0 says it did). Such a process runs no test.
inline constexpr char kPageVariable[] = "VELMARIS_WEBVIEW_STORE_PAGE";
inline constexpr char kWantVariable[] = "VELMARIS_WEBVIEW_STORE_WANT";
int LoadPageUntil(const char* page, const char* want);
// Given to a second process: run without starting the engine and load this page, which must then
// fail (exit code 0 says it did).
inline constexpr char kNoEnginePageVariable[] = "VELMARIS_WEBVIEW_NO_ENGINE_PAGE";
int LoadPageWithoutEngine(const char* page);
// This test program again with the environment changed by `variables` ("NAME=value"); its exit
// code, -1 when it did not exit.
int RunThisProgram(const std::vector<std::string>& variables);

// A shown host of the given size whose root holds these children (none: an empty host).
std::unique_ptr<WebHost> MakeHostOf(const std::wstring& children, int scale, bool translucent, SOUI::CSize hostSize);
// The control "web" at `place` with its further attributes, as a child of a layout.
std::wstring WebControlXml(const std::wstring& controlAttributes, SOUI::CRect place);
// A shown host of the given size with one control "web" at `place` and the control's further
// attributes.
std::unique_ptr<WebHost> MakeHost(const std::wstring& controlAttributes, int scale, SOUI::CRect place,
                                  bool translucent, SOUI::CSize hostSize);

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // MakeHost, the host kept until the test ends.
  WebHost* Open(const std::wstring& controlAttributes, int scale = 100,
                SOUI::CRect place = SOUI::CRect(50, 40, 350, 240),
                bool translucent = true, SOUI::CSize hostSize = SOUI::CSize(400, 300));
  // A translucent host without a control, kept until the test ends.
  WebHost* OpenEmpty(SOUI::CSize hostSize = SOUI::CSize(400, 300));
  SOUI::SWkeWebkit* Web(WebHost* host) const;

  std::vector<std::unique_ptr<WebHost>> hosts;
};

}  // namespace web_test
