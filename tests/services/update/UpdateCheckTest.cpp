// The update check over a version record from the local server, its boxes shown on the test X
// server and answered by clicks, and the updater beside the program a script that notes its
// arguments.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/text/text_convert.h"
#include "platform/win32/process/window_functions.h"
#include "services/client/CServiceClient.h"
#include "services/update/update_check.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/HandOffTarget.h"
#include "tests/support/XTestInput.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

namespace {

namespace fs = std::filesystem;

constexpr wchar_t kProductWithQuote[] = L"Velmaris \"预览\" 4.0.4";
constexpr char kBase[] = "https://app.example/update base/";

// The product text of the one case that checks how it travels; the rest is the real client.
class ClientWithProduct : public CServiceClient {
 public:
  using CServiceClient::CServiceClient;
  std::wstring GetProductText() override { return kProductWithQuote; }
};

enum class Answer { None, Ok, No, Close };

struct SeenBox {
  bool shown = false;
  std::vector<std::wstring> lines;
  bool noButton = false;
};

class UpdateCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    uikit_test::App();
    setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
    XTestInput().MovePointer(0, 0);
    folder_ = LocalHttpServer::Get().NewFolder();
    program_ = fs::path(folder_) / "program";
    fs::create_directories(program_);
  }
  void TearDown() override {
    SetServiceClient(nullptr);
    if (setup_) TearDownUiResources(std::move(setup_));
  }

  // An updater that writes each argument on its own line.
  void InstallNotingUpdater() {
    const fs::path updater = program_ / "RiDu";
    std::ofstream(updater) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << ArgsFile()
                           << ".part' && mv '" << ArgsFile() << ".part' '" << ArgsFile() << "'\n";
    fs::permissions(updater, fs::perms::owner_all);
  }
  std::string ArgsFile() const { return (program_ / "args").string(); }
  std::vector<std::string> UpdaterArgs() const {
    std::vector<std::string> lines;
    std::ifstream in(ArgsFile());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // A version record served by the local server.
  std::string ServeRecord(const std::string& name, const std::string& json) {
    const fs::path file = fs::path(folder_) / name;
    std::ofstream(file) << json;
    return LocalHttpServer::Get().PageUrl(file.string());
  }

  static std::string HttpsOf(const std::string& pageUrl) {
    return LocalHttpServer::Get().HttpsUrl(pageUrl.substr(pageUrl.find("/pages/")));
  }

  ServiceConfig Config(const std::string& recordUrl, const std::wstring& local) {
    ServiceConfig config;
    config.updateCheckEnabled = true;
    if (!recordUrl.empty()) config.addresses[L"version_url"] = Utf8ToWideStr(recordUrl);
    config.localVersion = local;
    return config;
  }

  void Refresh(IServiceClient& client) {
    HandOffTarget target;
    bool fetched = false;
    client.RefreshVersionRecord([&] { fetched = true; });
    ASSERT_TRUE(PumpUntil([&] { return fetched; }));
  }

  // The check with its box (if one comes) answered; what the box showed goes to `seen`.
  bool Check(int tellWhenCurrent, Answer answer, SeenBox& seen, const std::wstring& base = Utf8ToWideStr(kBase)) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      auto* box = TopBox();
      if (!box || seen.shown) return;
      seen.shown = true;
      seen.lines = box->GetLines();
      SOUI::SWindow* no = box->FindChildByName(L"btn_no");
      seen.noButton = no && no->IsVisible(TRUE);
      const wchar_t* button = answer == Answer::Ok ? L"btn_ok" : answer == Answer::No ? L"btn_no" : L"btn_close";
      SOUI::SWindow* target = box->FindChildByName(button);
      if (answer == Answer::None || !target) {
        box->EndDialog(100);
        return;
      }
      const SOUI::CRect rc = target->GetWindowRect();
      const QPoint at = box->GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
      XTestInput().Click(at.x(), at.y());
    });
    watch.start(20);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
      if (auto* box = TopBox()) box->EndDialog(100);
    });
    giveUp.start(30000);
    return CheckUpdateAndRunUpdaterIn(Utf8ToWideStr(program_.string()), GetDesktopWindow(), base, tellWhenCurrent);
  }

  static SOUI::SDlgTipChina* TopBox() {
    CMgrDlgRecall* registry = CMgrDlgRecall::Instance();
    if (registry->IsDlgStackEmpty()) return nullptr;
    auto* box = dynamic_cast<SOUI::SDlgTipChina*>(SOUI::SNativeWnd::FromHwnd(registry->GetTopHwnd()));
    if (!box || !box->IsWindowVisible()) return nullptr;
    QWindow* window = box->GetNativeWidget()->windowHandle();
    return window && window->isExposed() ? box : nullptr;
  }

  std::string folder_;
  fs::path program_;
  std::unique_ptr<UiResourceSetup> setup_;
};

TEST_F(UpdateCheck, OffersOnlyALaterVersionAndStartsTheUpdaterWhenTheUserAgreesOrItIsForced) {
  const std::wstring kNewVersion = L"检测到新版本，是否关闭软件并更新？";
  const std::wstring kCurrent = L"当前已是最新版！";
  const std::wstring kFailed = L"检查更新失败，请稍后再试";
  const struct {
    const char* name;
    std::string record;  // the record's address; empty: none configured
    std::wstring local;
    int tell;
    Answer answer;
    std::wstring line;  // of the box; empty: no box
    bool noButton;
    bool started;
  } cases[] = {
      {"equal, told", ServeRecord("r1.json", R"({"version":"404","ForceUpdate":"0"})"), L"404", 1, Answer::Ok, kCurrent, false, false},
      {"equal, silent", ServeRecord("r2.json", R"({"version":"404"})"), L"404", 0, Answer::None, L"", false, false},
      {"2.0.10 over 2.0.9", ServeRecord("r3.json", R"({"version":"2.0.10"})"), L"2.0.9", 0, Answer::Ok, kNewVersion, true, true},
      {"2.0.9 under 2.0.10", ServeRecord("r4.json", R"({"version":"2.0.9"})"), L"2.0.10", 1, Answer::Ok, kCurrent, false, false},
      {"1000 over 404, declined", ServeRecord("r5.json", R"({"version":"1000"})"), L"404", 0, Answer::No, kNewVersion, true, false},
      {"forced, prompt closed", ServeRecord("r6.json", R"({"version":"405","ForceUpdate":"1"})"), L"404", 0, Answer::Close, kNewVersion, false, true},
      {"server down, told", "http://127.0.0.1:1/version.json", L"404", 1, Answer::Ok, kFailed, false, false},
      {"server down, silent", "http://127.0.0.1:1/version.json", L"404", 0, Answer::None, L"", false, false},
      {"untrusted certificate", HttpsOf(ServeRecord("r7.json", R"({"version":"999"})")), L"404", 1, Answer::Ok, kFailed, false, false},
  };
  InstallNotingUpdater();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(ArgsFile());
    ClientWithProduct client(Config(c.record, c.local));
    SetServiceClient(&client);
    Refresh(client);
    SeenBox seen;
    const bool result = Check(c.tell, c.answer, seen);
    EXPECT_EQ(result, c.started);
    EXPECT_EQ(seen.shown, !c.line.empty());
    if (seen.shown) {
      EXPECT_EQ(seen.lines, std::vector<std::wstring>{c.line});
      EXPECT_EQ(seen.noButton, c.noButton);
    }
    if (c.started) {
      ASSERT_TRUE(PumpUntil([&] { return fs::exists(ArgsFile()); }));
      const std::vector<std::string> expected = {
          "/appfile=" + fs::read_symlink("/proc/self/exe").string(), "/oversea=0",
          "/ppid=" + std::to_string(getpid()), std::string("/urlbasemain=") + kBase,
          "/verinfo=" + WideToUtf8Str(kProductWithQuote)};
      EXPECT_EQ(UpdaterArgs(), expected);
    } else {
      EXPECT_FALSE(fs::exists(ArgsFile()));
    }
    SetServiceClient(nullptr);
  }
}

TEST_F(UpdateCheck, ARecordOverHttpsIsReadWithTheConfiguredCaOnly) {
  const std::string https = HttpsOf(ServeRecord("tls.json", R"({"version":"405"})"));
  ServiceConfig trusted = Config(https, L"404");
  trusted.caFile = Utf8ToWideStr(LocalHttpServer::Get().CaPath());
  CServiceClient withCa(trusted);
  Refresh(withCa);
  EXPECT_EQ(withCa.GetLatestVersion(), L"405");
  ServiceConfig other = trusted;
  other.caFile = Utf8ToWideStr(LocalHttpServer::Get().OtherCaPath());
  CServiceClient withOtherCa(other);
  Refresh(withOtherCa);
  EXPECT_EQ(withOtherCa.GetLatestVersion(), L"");
}

TEST_F(UpdateCheck, WithChecksOffNothingIsFetchedOrOfferedAndTheAskingCheckSaysTheyAreOff) {
  const std::string record = ServeRecord("off.json", R"({"version":"999","ForceUpdate":"1"})");
  ServiceConfig config = Config(record, L"404");
  config.updateCheckEnabled = false;
  InstallNotingUpdater();
  CServiceClient client(config);
  SetServiceClient(&client);
  bool done = false, started = true;
  CheckUpdateWhenFetched(GetDesktopWindow(), Utf8ToWideStr(kBase), 0, [&](bool s) {
    started = s;
    done = true;
  });
  EXPECT_TRUE(done) << "nothing to wait for";
  EXPECT_FALSE(started);
  SeenBox silent;
  EXPECT_FALSE(Check(0, Answer::Ok, silent));
  EXPECT_FALSE(silent.shown);
  SeenBox asked;
  EXPECT_FALSE(Check(1, Answer::Ok, asked));
  EXPECT_TRUE(asked.shown);
  EXPECT_EQ(asked.lines, std::vector<std::wstring>{L"检查更新未开启，无法检查新版本"});
  EXPECT_FALSE(fs::exists(ArgsFile()));
  EXPECT_EQ(LocalHttpServer::Get().RequestLog().find("off.json"), std::string::npos);
}

TEST_F(UpdateCheck, ALaterVersionWithoutAWebAddressToUpdateFromIsNotOfferedAndTheUserIsToldWhy) {
  const struct {
    const char* name;
    std::wstring base;
    int tell;
  } cases[] = {
      {"forced, no address, at start-up", L"", 0},
      {"forced, no address, asked", L"", 1},
      {"forced, a file address", L"file:///usr/share/velmaris/", 0},
  };
  InstallNotingUpdater();
  ClientWithProduct client(Config(ServeRecord("nopage.json", R"({"version":"405","ForceUpdate":"1"})"), L"404"));
  SetServiceClient(&client);
  Refresh(client);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SeenBox seen;
    EXPECT_FALSE(Check(c.tell, Answer::Ok, seen, c.base));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.lines, std::vector<std::wstring>{L"检测到新版本，但未设置更新地址，无法更新"});
    EXPECT_FALSE(seen.noButton);
    EXPECT_FALSE(fs::exists(ArgsFile())) << "the updater was started";
  }
}

TEST_F(UpdateCheck, AnUpdaterMissingOrRefusingItsArgumentsIsReportedWithItsCodeAndNothingCloses) {
  const struct {
    const char* name;
    const char* script;  // the updater; none: missing
  } cases[] = {
      {"missing", nullptr},
      {"refusing", "#!/bin/sh\nexit 2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path updater = program_ / "RiDu";
    fs::remove(updater);
    if (c.script) {
      std::ofstream(updater) << c.script;
      fs::permissions(updater, fs::perms::owner_all);
    }
    CServiceClient client(Config(ServeRecord("missing.json", R"({"version":"405"})"), L"404"));
    SetServiceClient(&client);
    Refresh(client);
    SeenBox prompt;
    // The prompt is answered "更新"; the error box comes after it.
    QTimer errorWatch;
    SeenBox error;
    QObject::connect(&errorWatch, &QTimer::timeout, [&] {
      auto* box = TopBox();
      if (!prompt.shown || error.shown || !box || box->GetLines() == std::vector<std::wstring>{L"检测到新版本，是否关闭软件并更新？"})
        return;
      error.shown = true;
      error.lines = box->GetLines();
      box->EndDialog(1);
    });
    errorWatch.start(20);
    EXPECT_FALSE(Check(0, Answer::Ok, prompt));
    EXPECT_TRUE(prompt.shown);
    ASSERT_TRUE(error.shown);
    EXPECT_EQ(error.lines, std::vector<std::wstring>{L"Error:无法启动更新器,2"});
    SetServiceClient(nullptr);
  }
}

// The process of that program started by this one; 0 when there is none.
pid_t ChildRunning(const std::string& program) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string pid, name, state, ppid;
    if (!(stat >> pid >> name >> state >> ppid)) continue;
    if (ppid != std::to_string(getpid()) || state == "Z") continue;
    std::error_code error;
    if (fs::read_symlink(entry.path() / "exe", error) == program) return std::stoi(pid);
  }
  return 0;
}

TEST_F(UpdateCheck, TheRealUpdaterTakesItsArgumentsAndWaitsForTheProgramToEnd) {
  fs::copy_file(RIDU_PROGRAM, program_ / "RiDu");
  const fs::path bin = fs::path(folder_) / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (bin / "opened").string() << "'\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string path = getenv("PATH");
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  ClientWithProduct client(Config(ServeRecord("real.json", R"({"version":"405","ForceUpdate":"1"})"), L"404"));
  SetServiceClient(&client);
  Refresh(client);
  SeenBox seen;
  EXPECT_TRUE(Check(0, Answer::Ok, seen));
  setenv("PATH", path.c_str(), 1);
  pid_t updater = 0;
  ASSERT_TRUE(PumpUntil([&] { return (updater = ChildRunning((program_ / "RiDu").string())) != 0; }));
  // Arguments it refused would have ended it at once; it waits for this process instead.
  QTest::qWait(300);
  EXPECT_EQ(ChildRunning((program_ / "RiDu").string()), updater);
  EXPECT_FALSE(fs::exists(bin / "opened"));
  kill(updater, SIGKILL);
  waitpid(updater, nullptr, 0);
}

}  // namespace
