// The main window's bottom bar from its layout, in a host of its own on the test X server that
// passes commands and copy-data records to it as the main window does: how it looks, its version
// text, when it offers an update, what its links open when clicked, and its advertisement area
// with the real module beside the test and pages of the local server. The service client is the
// real one, its version record fetched from the local server.
#include <gtest/gtest.h>

#include <QTest>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup/webview/web_view_startup.h"
#include "foundation/process/CopyDataCmd.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/win32/process/window_functions.h"
#include "services/advertise/copy_data_script.h"
#include "services/client/CServiceClient.h"
#include "services/client/service_address.h"
#include "services/client/service_version.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/platform/kit/memory_res_provider.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/recording_opener.h"
#include "tests/support/screen_grab.h"
#include "tests/support/XTestInput.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "tests/ui/program_controls.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/mainwnd/SPartBottom.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/webkit/SWkeWebkit.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace bottom_bar_test {

namespace fs = std::filesystem;

// As wide as the main window, 40 high and white as the main window makes it.
constexpr char kHostLayout[] =
    "<SOUI title=\"bottom\" width=\"902\" height=\"40\" translucent=\"0\"><root colorBkgnd=\"#E0E0E0\">"
    "<part name=\"blod_bottom\" pos=\"0,0,-0,-0\" colorBkgnd=\"#FFFFFF\" src=\"layoutglobal:part_main_bottom\"/>"
    "</root></SOUI>";
constexpr WPARAM kCommandCheckUpdate = 4;
constexpr int kWaitMs = 20000;
// A page's load and its scripts' round trips through the engine.
constexpr int kPageMs = 60000;
constexpr char kAdPath[] = "Index/Ad/newClientAd";
// The ad page: its adStatus hands each status to the test's "noteStatus".
constexpr char kAdPage[] =
    "<html><body style=\"margin:0;background:#20C040\">"
    "<script>function adStatus(s) { noteStatus(s); }</script></body></html>";

// Passes commands and copy-data records to its parts as the main window does, and notes commands.
class BottomHost : public SOUI::SDlgBaseWnd {
 public:
  BottomHost() : SDlgBaseWnd(L"LAYOUT:bottom_bar_host") {}
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override {
    if (msg == WM_COMMAND) commands.push_back(wParam);
    return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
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

jsValue NoteStatus(jsExecState es, void* param) {
  static_cast<std::vector<std::wstring>*>(param)->push_back(jsToStringW(es, jsArg(es, 0)));
  return jsUndefined();
}

class BottomBar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    ui_test::RegisterProgramControls();
    RegisterWebViewControl();
    resources_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    layouts_->Add(L"LAYOUT", L"bottom_bar_host", kHostLayout);
    SOUI::SResProviderMgr::Current()->AddResProvider(layouts_);
    handOff_.emplace();
    folder_ = LocalHttpServer::Get().NewFolder();
  }
  void TearDown() override {
    Close();
    SetServiceClient(nullptr);
    client_.reset();
    handOff_.reset();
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
    bool fetched = false;
    client_->RefreshVersionRecord([&] { fetched = true; });
    ASSERT_TRUE(uikit_test::PumpUntil([&] { return fetched; }));
  }
  // Advertisements on (or off) with the ad page served under this test's folder, whose pages the
  // client trusts.
  ServiceConfig WithAds(bool enabled) {
    const fs::path page = fs::path(folder_) / kAdPath;
    fs::create_directories(page.parent_path());
    std::ofstream(page) << kAdPage;
    ServiceConfig config;
    config.adEnabled = enabled;
    config.addresses[L"ad_pages"] = Utf8ToWideStr(LocalHttpServer::Get().PageUrl(folder_) + "/");
    config.trustedOrigins = {AddressOrigin(Utf8ToWideStr(LocalHttpServer::Get().HttpUrl("/")))};
    return config;
  }

  // The bar made on a shown host as the main window makes it, for the client now set; its ad
  // page's statuses go to `statuses`.
  void Open(const std::wstring& adModule = kAdvModuleName) {
    Close();
    host_ = std::make_unique<BottomHost>();
    ASSERT_TRUE(host_->Create(nullptr, 100, 100));
    host_->SendMessage(WM_INITDIALOG);
    part_ = host_->FindChildByName2<SOUI::SCtrlPart>(L"blod_bottom");
    ASSERT_NE(part_, nullptr);
    host_->AddMsgListener(part_);
    bar_ = std::make_unique<SPartBottom>(host_.get(), part_, adModule);
    part_->SetHandler(bar_.get());
    // The page's document is made later: bound now, it has the function from its start.
    if (SOUI::SWkeWebkit* ad = AdView(); ad && ad->GetWebView())
      jsBindFunction(ad->GetWebView(), "noteStatus", &NoteStatus, &statuses_);
    host_->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host_->GetNativeWidget()->windowHandle()));
  }
  void Close() {
    if (!host_) return;
    host_->RemoveMsgListener(part_);
    part_->SetHandler(nullptr);
    bar_.reset();
    host_->DestroyWindow();
    host_.reset();
  }
  SOUI::SWindow* Control(const wchar_t* name) const { return host_->FindChildByName(name); }
  SOUI::SWkeWebkit* AdView() const { return host_->FindChildByName2<SOUI::SWkeWebkit>(L"ui_ad"); }
  bool AdShown() const { return AdView() && AdView()->IsVisible(TRUE); }
  RECT OnScreen() const {
    const QPoint at = host_->GetNativeWidget()->mapToGlobal(QPoint(0, 0));
    const SOUI::CRect rc = part_->GetWindowRect();
    return RECT{at.x() + rc.left, at.y() + rc.top, at.x() + rc.right, at.y() + rc.bottom};
  }
  // The server's requests for this test's ad page, each with its query.
  std::vector<std::string> AdRequests() const {
    std::vector<std::string> found;
    std::istringstream log(LocalHttpServer::Get().RequestLog());
    const std::string page = LocalHttpServer::Get().PageUrl(folder_ + "/" + kAdPath);
    const std::string path = page.substr(page.find("/pages/"));
    for (std::string line; std::getline(log, line);)
      if (line.find(path) != std::string::npos) found.push_back(line.substr(line.find(path) + path.size()));
    return found;
  }
  // A copy-data record of the given code and size that runs `script`, sent as the bridge sends it.
  void SendRecord(int code, DWORD size, const wchar_t* script) {
    std::vector<char> bytes(sizeof(CopyDataCmd) + 1);
    auto* record = new (bytes.data()) CopyDataCmd;
    record->code = code;
    record->script = script;
    COPYDATASTRUCT data{0, size, bytes.data()};
    SendMessageW(host_->m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }

  std::unique_ptr<UiResourceSetup> resources_;
  std::shared_ptr<kit_test::MemoryResProvider> layouts_ = std::make_shared<kit_test::MemoryResProvider>();
  std::optional<HandOffTarget> handOff_;
  std::string folder_;
  int records_ = 0;
  std::unique_ptr<NotingClient> client_;
  std::unique_ptr<BottomHost> host_;
  SOUI::SCtrlPart* part_ = nullptr;
  std::unique_ptr<SPartBottom> bar_;
  std::vector<std::wstring> statuses_;
};

TEST_F(BottomBar, LooksAsItsGoldenGrabAndShowsTheProgramsVersion) {
  XTestInput input;
  // No link under the pointer: a hovered link is underlined.
  input.MovePointer(3800, 1000);
  Configure(ServiceConfig{});
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Control(L"version")->GetWindowText(), L"版本号：v4.0.4");
  EXPECT_FALSE(Control(L"btn_update")->IsVisible(TRUE));
  EXPECT_FALSE(AdShown());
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
    ASSERT_NO_FATAL_FAILURE(Open());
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
    ASSERT_NO_FATAL_FAILURE(Open());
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

TEST_F(BottomBar, AdsOnLoadTheirPageOnceShowItLoadedHideItFailedAndPassTheModulesStatuses) {
  RecordingOpener opener(folder_);
  opener.UseInThisProcess();
  ASSERT_NO_FATAL_FAILURE(Configure(WithAds(true)));
  ASSERT_NO_FATAL_FAILURE(Open());
  SOUI::SWkeWebkit* ad = AdView();
  ASSERT_NE(ad, nullptr);
  ASSERT_EVENTUALLY_WITHIN(ad->IsVisible(TRUE), kPageMs);
  const std::vector<std::string> requests = AdRequests();
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_EQ(requests[0].rfind("?", 0), 0u) << requests[0];
  EXPECT_EQ(QUrl::fromPercentEncoding(QByteArray::fromStdString(requests[0].substr(1))).toStdString(),
            "{\"theme\":\"default\",\"dev\":\"soui\"}");

  // A click of the page goes to the module, which opens the address and reports how it went.
  const std::string target = LocalHttpServer::Get().HttpUrl("/offer?id=3");
  wkeRunJSW(ad->GetWebView(), Utf8ToWideStr("adClick('" + target + "', 'offer', 'detail');").c_str());
  ASSERT_EVENTUALLY_WITHIN(statuses_.size() >= 2, kPageMs);
  EXPECT_EQ(statuses_, (std::vector<std::wstring>{L"opening", L"opened"}));
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{target});

  // Records of another size or code run nothing; the record itself runs its script.
  const wchar_t* note = L"adStatus('from a record');";
  const DWORD size = sizeof(CopyDataCmd);
  SendRecord(kCopyDataAdStatus, size - 1, note);
  SendRecord(kCopyDataAdStatus, size + 1, note);
  SendRecord(kCopyDataCaptionScript, size, note);
  SendRecord(kCopyDataAdStatus, size, L"adStatus('the record');");
  ASSERT_EVENTUALLY_WITHIN(statuses_.size() >= 3, kPageMs);
  QTest::qWait(300);
  EXPECT_EQ(statuses_.back(), L"the record");
  EXPECT_EQ(statuses_.size(), 3u) << "a record that is not the bar's ran";

  wkeRunJSW(ad->GetWebView(), L"location.href = 'http://127.0.0.1:1/';");
  ASSERT_EVENTUALLY_WITHIN(!ad->IsVisible(TRUE), kPageMs);
  EXPECT_EQ(AdRequests().size(), 1u);
}

TEST_F(BottomBar, WithAdsOffOrWithoutTheModuleTheAreaStaysHiddenAndNothingIsRequested) {
  struct {
    bool enabled;
    const wchar_t* module;
  } const cases[] = {{false, kAdvModuleName}, {true, L"no-such-adv.dll"}};
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Configure(WithAds(c.enabled)));
    ASSERT_NO_FATAL_FAILURE(Open(c.module));
    QTest::qWait(1000);
    EXPECT_FALSE(AdShown()) << WideToUtf8Str(c.module);
    EXPECT_TRUE(AdRequests().empty()) << WideToUtf8Str(c.module);
    EXPECT_EQ(Control(L"version")->GetWindowText(), L"版本号：v4.0.4") << "the rest of the bar is there";
  }
}

}  // namespace bottom_bar_test
