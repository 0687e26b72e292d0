// The main window's bottom bar from its layout, in a host of its own on the test X server: how it
// looks, its version text, when it offers an update, and what its links open when clicked. The
// service client is the real one, its version record fetched from the local server.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/text_convert.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "services/client/CServiceClient.h"
#include "services/client/service_version.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/platform/kit/memory_res_provider.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/recording_opener.h"
#include "tests/support/screen_grab.h"
#include "tests/support/screen_lock.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/ui/program_controls.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/caption/SPartCaption.h"
#include "ui/mainwnd/SPartBottom.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace bottom_bar_test {

namespace fs = std::filesystem;

// As wide as the main window's content, 40 high and white as the main window makes it.
constexpr char kHostLayout[] =
    "<SOUI title=\"bottom\" width=\"892\" height=\"40\" translucent=\"0\"><root colorBkgnd=\"#E0E0E0\">"
    "<part name=\"blod_bottom\" pos=\"0,0,-0,-0\" colorBkgnd=\"#FFFFFF\" src=\"layoutglobal:part_main_bottom\"/>"
    "</root></SOUI>";
constexpr WPARAM kCommandCheckUpdate = 4;
constexpr int kWaitMs = 20000;

// Notes the commands it is sent, as the main window would pass them on.
class BottomHost : public SOUI::SHostWnd {
 public:
  BottomHost() : SHostWnd(L"LAYOUT:bottom_bar_host") {}
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override {
    if (msg == WM_COMMAND) commands.push_back(wParam);
    return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  }
  std::vector<WPARAM> commands;
};

// The real client, noting the service pages it is asked to open.
class NotingClient : public CServiceClient {
 public:
  using CServiceClient::CServiceClient;
  void OpenServicePage(const std::wstring& title, const std::wstring& source, int flag,
                       const std::wstring& base) override {
    servicePages.push_back(title + L"|" + source);
    CServiceClient::OpenServicePage(title, source, flag, base);
  }
  std::vector<std::wstring> servicePages;
};

class BottomBar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    ui_test::RegisterProgramControls();
    resources_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    layouts_->Add(L"LAYOUT", L"bottom_bar_host", kHostLayout);
    SOUI::SResProviderMgr::Current()->AddResProvider(layouts_);
    folder_ = LocalHttpServer::Get().NewFolder();
  }
  void TearDown() override {
    if (host_) {
      if (part_) part_->SetHandler(nullptr);
      host_->DestroyWindow();
    }
    bar_.reset();
    host_.reset();
    SetServiceClient(nullptr);
    client_.reset();
    if (resources_) {
      SOUI::SResProviderMgr::Current()->RemoveResProvider(layouts_.get());
      TearDownUiResources(std::move(resources_));
    }
  }

  // A client whose version record (when given) says `newest` and is fetched already.
  void Configure(ServiceConfig config, const char* newest = nullptr) {
    config.localVersion = VersionDigits(kProgramVersion);
    if (newest) {
      config.updateCheckEnabled = true;
      const fs::path record = fs::path(folder_) / ("record-" + std::to_string(++records_) + ".json");
      std::ofstream(record) << "{\"version\":\"" << newest << "\"}";
      config.addresses[L"version_url"] = Utf8ToWideStr(LocalHttpServer::Get().PageUrl(record.string()));
    }
    SetServiceClient(nullptr);
    client_ = std::make_unique<NotingClient>(config);
    SetServiceClient(client_.get());
    if (!newest) return;
    HandOffTarget target;
    bool fetched = false;
    client_->RefreshVersionRecord([&] { fetched = true; });
    ASSERT_TRUE(uikit_test::PumpUntil([&] { return fetched; }));
  }

  // The bar on a shown host, initialised.
  void Open() {
    host_ = std::make_unique<BottomHost>();
    ASSERT_TRUE(host_->Create(nullptr, 100, 100));
    part_ = host_->FindChildByName2<SOUI::SCtrlPart>(L"blod_bottom");
    ASSERT_NE(part_, nullptr);
    bar_ = std::make_unique<SPartBottom>(host_.get(), part_);
    part_->SetHandler(bar_.get());
    host_->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_->GetNativeWidget()->windowHandle()));
  }
  // The bar made again, as it is made at start-up, for the client now set.
  void OpenAfresh() {
    if (host_) {
      part_->SetHandler(nullptr);
      host_->DestroyWindow();
    }
    Open();
  }
  SOUI::SWindow* Control(const wchar_t* name) const { return host_->FindChildByName(name); }
  RECT OnScreen() const {
    const QPoint at = host_->GetNativeWidget()->mapToGlobal(QPoint(0, 0));
    const SOUI::CRect rc = part_->GetWindowRect();
    return RECT{at.x() + rc.left, at.y() + rc.top, at.x() + rc.right, at.y() + rc.bottom};
  }

  std::unique_ptr<UiResourceSetup> resources_;
  std::shared_ptr<kit_test::MemoryResProvider> layouts_ = std::make_shared<kit_test::MemoryResProvider>();
  std::string folder_;
  int records_ = 0;
  std::unique_ptr<NotingClient> client_;
  std::unique_ptr<BottomHost> host_;
  SOUI::SCtrlPart* part_ = nullptr;
  std::unique_ptr<SPartBottom> bar_;
};

TEST_F(BottomBar, LooksAsItsGoldenGrabAndShowsTheProgramsVersion) {
  ScreenLock screen;
  Configure(ServiceConfig{});
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Control(L"version")->GetWindowText(), L"版本号：v4.0.4");
  EXPECT_FALSE(Control(L"btn_update")->IsVisible(TRUE));
  // Drawn once its layout settled.
  QTest::qWait(200);
  EXPECT_TRUE(MatchesGolden(GrabScreen(OnScreen()), BOTTOM_BAR_GOLDEN_DIR "/bottom_bar.png", "bottom_bar"));
}

TEST_F(BottomBar, OffersAnUpdateOnlyForANumericallyNewerReportedVersion) {
  struct {
    const char* reported;
    bool shown;
  } const cases[] = {{"403", false}, {"404", false}, {"405", true}, {"1000", true},
                     {"0404", false}, {"", false}, {"abc", false}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Configure(ServiceConfig{}, c.reported));
    ASSERT_EQ(client_->GetLatestVersion(), Utf8ToWideStr(c.reported));
    ASSERT_NO_FATAL_FAILURE(OpenAfresh());
    EXPECT_EQ(Control(L"btn_update")->IsVisible(TRUE) != FALSE, c.shown) << "reported \"" << c.reported << "\"";
  }
}

TEST_F(BottomBar, TheUpdateButtonAsksTheMainWindowForTheMenusUpdateCheck) {
  ASSERT_NO_FATAL_FAILURE(Configure(ServiceConfig{}, "405"));
  ASSERT_NO_FATAL_FAILURE(Open());
  ClickControl(Control(L"btn_update"));
  ASSERT_EVENTUALLY_WITHIN(!host_->commands.empty(), kWaitMs);
  EXPECT_EQ(host_->commands, std::vector<WPARAM>{kCommandCheckUpdate});
}

TEST_F(BottomBar, TheSiteLinkOpensOnlyAWebAddressAndTheServiceLinkAsksForTheButtonsPage) {
  RecordingOpener opener(folder_);
  opener.UseInThisProcess();
  const std::string site = LocalHttpServer::Get().HttpUrl("/site?from=bar");
  struct {
    std::wstring configured;
    std::vector<std::string> opened;
  } const cases[] = {
      {Utf8ToWideStr(site), {site}},
      {L"file:///etc/passwd", {}},
      {L"www.example.com/site", {}},
      {L"", {}},
  };
  for (const auto& c : cases) {
    ServiceConfig config;
    // Given as the loaded configuration holds it, past the load's own check of addresses.
    if (!c.configured.empty()) config.addresses[L"web_site"] = c.configured;
    ASSERT_NO_FATAL_FAILURE(Configure(config));
    ASSERT_NO_FATAL_FAILURE(OpenAfresh());
    const size_t before = opener.Opened().size();
    ClickControl(Control(L"btn_web"));
    // A click that opens nothing leaves nothing to wait for: a click of the service link after it
    // shows that the first one was handled.
    ClickControl(Control(L"btn_customer"));
    ASSERT_EVENTUALLY_WITHIN(!client_->servicePages.empty(), kWaitMs);
    if (!c.opened.empty()) {
      ASSERT_EVENTUALLY_WITHIN(opener.Opened().size() == before + 1, kWaitMs);
    }
    QTest::qWait(300);
    const std::vector<std::string> all = opener.Opened();
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), c.opened)
        << WideToUtf8Str(c.configured);
    EXPECT_EQ(client_->servicePages, std::vector<std::wstring>{L"Velmaris(联运版)|pc_button"});
  }
}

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

}  // namespace bottom_bar_test
