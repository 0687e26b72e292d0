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

// A fresh folder for the engine's profile, made once per test process.
std::wstring ProfileFolder();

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
// How many requests the test server had for a page of ServePage.
int PageRequests(const std::string& name);
// The screen position of a point of the control, from where its host is now.
QPoint OnScreen(WebHost* host, SOUI::SWkeWebkit* web, int x, int y);

class WebViewTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A shown host of the given size with one control "web" at (x, y, width, height) and the
  // control's further attributes.
  WebHost* Open(const std::wstring& controlAttributes, int scale = 100,
                SOUI::CRect place = SOUI::CRect(50, 40, 350, 240),
                bool translucent = true, SOUI::CSize hostSize = SOUI::CSize(400, 300));
  SOUI::SWkeWebkit* Web(WebHost* host) const;

  std::vector<std::unique_ptr<WebHost>> hosts;

 private:
  int layouts_ = 0;
};

}  // namespace web_test
