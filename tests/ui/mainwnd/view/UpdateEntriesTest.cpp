// The real main window's two ways to the update check, the caption menu's item and the bottom
// bar's button, over a version record from the local server: both tell the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/text_convert.h"
#include "services/client/CServiceClient.h"
#include "services/client/service_version.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/caption/SPartCaption.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace update_entries_test {

namespace fs = std::filesystem;

constexpr WPARAM kCommandCheckUpdate = 4;
constexpr int kWaitMs = 20000;

// The real main window: the menu's update check and the bar's update button ask the same.
class UpdateEntries : public MainViewOnEngine {
 protected:
  // The first line of the box the action brings, which is then closed unanswered.
  std::vector<std::wstring> BoxAfter(const std::function<void()>& act) {
    std::vector<std::wstring> lines;
    bool answered = false;
    uikit_test::Later([&] {
      options_input::WhenTopDialogShows<SOUI::SDlgTipChina>([&](SOUI::SDlgTipChina& box) {
        lines = box.GetLines();
        ClickControl(box.FindChildByName(L"btn_close"));
      }, answered);
    });
    act();
    EXPECT_TRUE(VELMARIS_WAIT_FOR(answered, kWaitMs));
    EXPECT_TRUE(VELMARIS_WAIT_FOR(CMgrDlgRecall::Instance()->IsDlgStackEmpty(), kWaitMs));
    return lines;
  }
  void ServeRecord(const char* version) {
    std::ofstream(record_) << "{\"version\":\"" << version << "\"}";
  }

  std::string folder_ = LocalHttpServer::Get().NewFolder();
  fs::path record_ = fs::path(folder_) / "version.json";
};

TEST_F(UpdateEntries, TheMenusCheckAndTheUpdateButtonTellTheSameOfANewerVersion) {
  ServeRecord("404");
  ServiceConfig config;
  config.updateCheckEnabled = true;
  config.localVersion = VersionDigits(kProgramVersion);
  config.addresses[L"version_url"] = Utf8ToWideStr(LocalHttpServer::Get().PageUrl(record_.string()));
  // Where the updater would send the user: without it no update is offered.
  config.addresses[L"web_app"] = L"https://app.example/";
  CServiceClient client(config);
  SetServiceClient(&client);
  ServeRecord("405");
  bool fetched = false;
  {
    HandOffTarget target;
    client.RefreshVersionRecord([&] { fetched = true; });
    ASSERT_TRUE(uikit_test::PumpUntil([&] { return fetched; }));
  }
  ServeRecord("404");
  Start();
  // The bar read the newer version; the start-up check fetched the current one again, and says nothing.
  SOUI::SWindow* update = Control(L"btn_update");
  ASSERT_TRUE(update->IsVisible(TRUE));
  const auto menuCheck = [] { PostMessageW(Main()->m_hWnd, WM_COMMAND, kCommandCheckUpdate, 0); };
  EXPECT_EQ(BoxAfter(menuCheck), std::vector<std::wstring>{L"当前已是最新版！"});
  ServeRecord("405");
  const std::vector<std::wstring> newer{L"检测到新版本，是否关闭软件并更新？"};
  EXPECT_EQ(BoxAfter(menuCheck), newer);
  EXPECT_EQ(BoxAfter([&] { ClickControl(update); }), newer);
  EXPECT_FALSE(Main()->GetCaption()->QuitWithoutAsking());
  SetServiceClient(nullptr);
}

}  // namespace update_entries_test
