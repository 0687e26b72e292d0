#pragma once
// The owner of an ad area as the program's bottom bar is: a shown host with the web view "ui_ad"
// and an advertisement bridge, the view hidden when the bridge is inert, and WM_COPYDATA records
// run through RunCopyDataScript. Its pages' "adStatus" hands each text on to the bound
// "noteStatus", which the host writes down.
//
// The fixture trusts the pages of the test server by its address 127.0.0.1 (not by "localhost"),
// gives the user identifier "user-7", runs the hand-off to the user-interface thread and notes
// message boxes and debug lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "services/advertise/CBLLAdvertiseUI.h"
#include "services/client/CServiceClient.h"
#include "tests/support/HandOffTarget.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

namespace ad_test {

inline constexpr char kUserId[] = "user-7";

// A page of the test server whose script runs `script` after defining adStatus; its address by
// 127.0.0.1.
std::string ServeAdPage(const std::string& name, const std::string& script);
// The same address by "localhost", an origin the fixture does not trust.
std::string ByUntrustedName(std::string url);
// What the recording opener was given so far.
std::string ReadFile(const std::string& path);

class AdHost : public SOUI::SHostWnd, public IBLLAdvertiseUI {
 public:
  explicit AdHost(const std::wstring& layout) : SHostWnd(layout) {}
  ~AdHost() override;

  SOUI::SWkeWebkit* AdView();
  // Sets up the ad area as its owner does: the bridge gets the view, this window and this owner,
  // binds its page function, and the view loads `page` (when given) or is hidden.
  void InitAdArea(const std::wstring& moduleName, const std::string& page);
  void Load(const std::string& page);

  int OnAdClick(CBLLAdvertiseUI* bridge) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

  std::unique_ptr<CBLLAdvertiseUI> bridge;
  int clicks = 0;
  int records = 0;
  std::vector<std::wstring> statuses;
};

class AdvertiseTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A shown host with its ad area set up.
  AdHost* OpenHost(const std::wstring& moduleName, const std::string& page = "");

  std::vector<std::wstring> boxes;
  std::vector<std::wstring> debugLines;
  // The desktop's opener is a script early in PATH that appends its argument and a line feed to
  // this file and exits with VELMARIS_TEST_OPENER_EXIT (0 when unset).
  std::string openerLog;

 private:
  std::string path_;
  std::unique_ptr<CServiceClient> client_;
  std::unique_ptr<HandOffTarget> handOff_;
  std::vector<std::unique_ptr<AdHost>> hosts_;
};

}  // namespace ad_test
