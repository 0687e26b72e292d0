// A report left by an earlier crash, handed by the real catcher to the upload observer, against
// the local log server.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "foundation/system/CSysInfo.h"
#include "foundation/text/text_convert.h"
#include "platform/vendor/catchhelper/report/crash_report.h"
#include "platform/win32/dialogs/message_box_responder.h"
#include "services/client/CServiceClient.h"
#include "services/crash/CBLLDumpCatchUpload.h"
#include "services/crash/CCatchHelperDll.h"
#include "services/crash/crash_catcher_startup.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/HandOffTarget.h"

namespace {

namespace fs = std::filesystem;

constexpr char kReportText[] =
    "signal 11\ncode 1\naddress 0x10\nip 0x400123\nsp 0x7ffc0000\nthread 42\nframes 2\n0x400123\n0x400456\n"
    "maps\n00400000-00500000 r-xp 00001000 fe:00 1 /opt/velmaris/velmaris\n";
constexpr char kReportFrames[] = "velmaris+0x1123\nvelmaris+0x1456\n";

// The catcher's manager outlives every test, so one observer is registered with it for the
// process and hands each report to the upload of the current "run".
struct RunObserver : CDumpCatchObserverBase {
  int OnDumpCaught(EXCEPTION_POINTERS* info, const char* name) override { return upload->OnDumpCaught(info, name); }
  CBLLDumpCatchUpload* upload = nullptr;
};

Json::Value CollectedPosts(const std::string& name) {
  Json::Value list;
  Json::Reader().parse(LocalHttpServer::Get().Collected(name), list);
  return list;
}

// A port nobody listens on.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

struct ShownReply {
  std::wstring text;
  std::wstring caption;
};

class CrashUpload : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static CCatchHelperDll catcher;
    manager_ = catcher.GetInterface() ? catcher.GetInterface()->GetDumpCatchMgr() : nullptr;
    if (manager_) manager_->RegisterObserver(&observer_);
  }

  void SetUp() override {
    ASSERT_NE(manager_, nullptr);
    char pattern[] = "/tmp/velmaris-crash-upload-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dataHome_ = pattern;
    setenv("XDG_DATA_HOME", pattern, 1);
    fs::create_directories(CrashReportFolder());
    SetMessageBoxResponder([this](const std::wstring& text, const std::wstring& caption, UINT) {
      boxes_.push_back({text, caption});
      return 1;
    });
  }
  void TearDown() override {
    SetMessageBoxResponder({});
    SetServiceClient(nullptr);
    fs::remove_all(dataHome_);
  }

  fs::path WriteReport(const std::string& name) {
    const fs::path file = CrashReportFolder() / name;
    std::ofstream(file) << kReportText;
    return file;
  }

  static ServiceConfig Config(const std::string& logServer, bool enabled = true) {
    ServiceConfig config;
    config.crashReportEnabled = enabled;
    config.userId = L"user & friends";
    if (!logServer.empty()) config.addresses[L"log_server"] = Utf8ToWideStr(logServer);
    return config;
  }

  // One start of the program: a fresh observer, the catcher's delivery, the boxes it showed; then,
  // when asked, a second report of the same run.
  void Start(const ServiceConfig& config, int timeoutMs = CBLLDumpCatchUpload::kTimeoutMs, bool reportAgain = false) {
    CServiceClient client(config);
    SetServiceClient(&client);
    CBLLDumpCatchUpload upload(CBLLDumpCatchUpload::kConnectTimeoutMs, timeoutMs);
    observer_.upload = &upload;
    manager_->DeliverPendingReports();
    std::future<void> delivered = std::async(std::launch::async, [] { manager_->WaitForDelivery(); });
    ASSERT_TRUE(PumpUntil([&] { return delivered.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    if (reportAgain) secondReport_ = upload.OnDumpCaught(nullptr, "again");
    SetServiceClient(nullptr);
    client.Close();
  }

  static inline IBLLDumpCatchMgr* manager_ = nullptr;
  static inline RunObserver observer_;
  fs::path dataHome_;
  std::vector<ShownReply> boxes_;
  int secondReport_ = -1;
};

TEST_F(CrashUpload, TheNextStartPostsTheReportOnceAndShowsTheReply) {
  const std::string name = "crash-000000000001-77.crash";
  const fs::path report = WriteReport(name);
  Start(Config(LocalHttpServer::Get().HttpUrl("/collect/delivered")), CBLLDumpCatchUpload::kTimeoutMs, true);

  const Json::Value posts = CollectedPosts("delivered");
  ASSERT_EQ(posts.size(), 1u) << "a second report of one run sends nothing";
  const Json::Value& post = posts[0];
  EXPECT_EQ(post["method"].asString(), "POST");
  EXPECT_EQ(post["path"].asString(), "/collect/delivered/DoLoadLog.php");
  std::map<std::string, std::string> headers;
  for (const Json::Value& pair : post["headers"]) headers[pair[0].asString()] = pair[1].asString();
  EXPECT_EQ(headers["Connection"], "keep-alive");
  EXPECT_EQ(headers["Cache-Control"], "no-cache");
  EXPECT_EQ(headers["Content-Type"], "application/x-www-form-urlencoded");
  std::vector<std::string> names;
  std::smatch field;
  std::string body = post["body"].asString();
  for (std::regex pattern("(^|&)([^=&]*)="); std::regex_search(body, field, pattern); body = field.suffix())
    names.push_back(field[2]);
  EXPECT_EQ(names, (std::vector<std::string>{"exception", "mcode", "uid", "vform"}));

  const std::string summary = "ExceptionCode:0x0000000b,ExceptionFlags:0x00000001,SysName:" +
                              WideToUtf8Str(CSysInfo::GetOsName()) +
                              ",ExceptionAddress:0x0000000000400123,NumberParameters:0x00000002\n\n\n";
  EXPECT_EQ(post["form"]["exception"].asString(), name + summary + kReportFrames);
  EXPECT_TRUE(std::regex_match(post["form"]["mcode"].asString(), std::regex("[0-9a-f]{32}")));
  EXPECT_EQ(post["form"]["uid"].asString(), "user & friends");
  EXPECT_EQ(Utf8ToWideStr(post["form"]["vform"].asString()), CServiceClient(ServiceConfig{}).GetProductText());

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, L"提示");
  EXPECT_EQ(boxes_[0].text, L"ok");
  EXPECT_EQ(secondReport_, 1);
  EXPECT_FALSE(fs::exists(report));
  EXPECT_TRUE(fs::exists(report.string() + kSentReportSuffix));

  boxes_.clear();
  Start(Config(LocalHttpServer::Get().HttpUrl("/collect/delivered")));
  EXPECT_EQ(CollectedPosts("delivered").size(), 1u) << "the following start sends nothing";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CrashUpload, ReportNamesTravelIntactAndOnlyTheTenNewestReportsStay) {
  for (int i = 0; i < 12; ++i) WriteReport("crash-old-" + std::to_string(i) + ".crash.sent");
  const std::string name = "crash-a&b=c\nd.crash";
  const fs::path newest = CrashReportFolder() / name;
  WriteReport(name);
  fs::last_write_time(newest, fs::file_time_type::clock::now() + std::chrono::seconds(5));
  Start(Config(LocalHttpServer::Get().HttpUrl("/collect/odd-name")));
  const Json::Value posts = CollectedPosts("odd-name");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0]["form"]["exception"].asString().substr(0, name.size()), name);
  EXPECT_EQ(posts[0]["form"].size(), 4u);
  std::size_t kept = 0;
  for (const auto& entry : fs::directory_iterator(CrashReportFolder())) kept += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(kept, kReportsKept);
  EXPECT_TRUE(fs::exists(newest.string() + kSentReportSuffix));
}

TEST_F(CrashUpload, TheReplyShownEndsAtItsFirstZeroByteAndAtFourKibibytes) {
  LocalHttpServer& server = LocalHttpServer::Get();
  const std::pair<std::string, std::wstring> replies[] = {
      {std::string("thanks\0hidden", 13), L"thanks"},
      {std::string(5000, 'a'), std::wstring(CBLLDumpCatchUpload::kShownReplyLimit, L'a')},
  };
  for (const auto& [reply, shown] : replies) {
    boxes_.clear();
    const std::string folder = server.NewFolder();
    std::ofstream(folder + "/DoLoadLog.php", std::ios::binary) << reply;
    const std::string page = server.PageUrl(folder + "/DoLoadLog.php");
    WriteReport("crash-reply.crash");
    Start(Config(page.substr(0, page.size() - std::string("/DoLoadLog.php").size())));
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, L"提示");
    EXPECT_EQ(boxes_[0].text, shown);
  }
}

// Resident memory of this process in MiB.
double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

struct RealBoxSeen {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
  double residentMiB = 0;
};

TEST_F(CrashUpload, AReplyNamingALargeLocalFileAsAPictureIsShownAsWrittenAndLoadsNothing) {
  SetMessageBoxResponder({});
  const fs::path large = dataHome_ / "large.bin";
  std::ofstream(large).close();
  fs::resize_file(large, 128u << 20);
  LocalHttpServer& server = LocalHttpServer::Get();
  // One start answered with `reply`, its real box answered with OK once it is up.
  auto deliver = [&](const std::string& reply) {
    const std::string folder = server.NewFolder();
    std::ofstream(folder + "/DoLoadLog.php", std::ios::binary) << reply;
    const std::string page = server.PageUrl(folder + "/DoLoadLog.php");
    std::optional<RealBoxSeen> seen;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      answer.stop();
      const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      seen = RealBoxSeen{label ? label->text() : QString(), label ? label->textFormat() : Qt::AutoText, ResidentMiB()};
      box->button(QMessageBox::Ok)->click();
    });
    answer.start(20);
    Start(Config(page.substr(0, page.size() - std::string("/DoLoadLog.php").size())));
    return seen;
  };
  // A first box brings up what every box shares (fonts, style), which is no growth of this one.
  WriteReport("crash-first.crash");
  ASSERT_TRUE(deliver("report received"));

  const std::string reply = "<b>report received</b><img src='" + large.string() + "'>";
  const fs::path report = WriteReport("crash-picture.crash");
  const double before = ResidentMiB();
  const std::optional<RealBoxSeen> seen = deliver(reply);
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->text.toStdString(), reply);
  EXPECT_EQ(seen->format, Qt::PlainText);
  EXPECT_LT(seen->residentMiB - before, 10.0);
  EXPECT_FALSE(fs::exists(report));
  EXPECT_TRUE(fs::exists(report.string() + kSentReportSuffix));
}

struct DeliveryCase {
  const char* what;
  std::string logServer;
  bool enabled;
  bool kept;  // pending for the next start
  std::wstring caption;  // of the one box shown; empty: none
  std::string textPart;
  std::string caFile = {};
};

TEST_F(CrashUpload, EachWayADeliveryEndsAndWhetherTheReportStays) {
  LocalHttpServer& server = LocalHttpServer::Get();
  const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort());
  const DeliveryCase cases[] = {
      {"switched off", server.HttpUrl("/collect/never"), false, true, L"", ""},
      {"no log server", "", true, true, L"", ""},
      {"refused", refused, true, true, L"", ""},
      {"stalled", server.HttpUrl("/stall"), true, true, L"", ""},
      {"status 500", server.HttpUrl("/status/500"), true, false, L"错误", "500"},
      {"reply of 64 MiB", server.HttpUrl("/file/67108864"), true, false, L"错误", "65536"},
      {"untrusted CA", server.HttpsUrl("/collect/tls"), true, false, L"错误", ""},
      {"trusted CA", server.HttpsUrl("/collect/tls"), true, false, L"提示", "ok", server.CaPath()},
  };
  constexpr int kShortTimeoutMs = 1500;
  for (const DeliveryCase& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.clear();
    const fs::path report = WriteReport(std::string("crash-") + c.what + ".crash");
    ServiceConfig config = Config(c.logServer, c.enabled);
    config.caFile = Utf8ToWideStr(c.caFile);
    const auto started = std::chrono::steady_clock::now();
    Start(config, kShortTimeoutMs);
    const auto took = std::chrono::steady_clock::now() - started;
    if (c.caption.empty()) {
      EXPECT_TRUE(boxes_.empty());
    } else {
      ASSERT_EQ(boxes_.size(), 1u);
      EXPECT_EQ(boxes_[0].caption, c.caption);
      EXPECT_NE(WideToUtf8Str(boxes_[0].text).find(c.textPart), std::string::npos) << WideToUtf8Str(boxes_[0].text);
    }
    EXPECT_EQ(fs::exists(report), c.kept);
    if (std::string(c.what) == "stalled") {
      EXPECT_GE(took, std::chrono::milliseconds(kShortTimeoutMs - 100));
      EXPECT_LT(took, std::chrono::seconds(30));
    }
    if (c.kept) {
      // The next start with a reachable server delivers it.
      boxes_.clear();
      const std::string collection = "later-" + std::to_string(&c - cases);
      Start(Config(server.HttpUrl("/collect/" + collection)));
      const Json::Value posts = CollectedPosts(collection);
      ASSERT_EQ(posts.size(), 1u);
      EXPECT_EQ(posts[0]["form"]["exception"].asString().rfind(report.filename().string(), 0), 0u);
      EXPECT_FALSE(fs::exists(report));
    }
  }
  EXPECT_EQ(CollectedPosts("never").size(), 0u);
  EXPECT_EQ(CollectedPosts("tls").size(), 1u);
}

}  // namespace
