// The program with every service switched on and no network to reach: start-up, a recording and
// the menu's update check go on as without services, the interface never waiting for a server.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <string>

#include "foundation/text/text_convert.h"
#include "services/client/CServiceClient.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "tests/ui/mainwnd/view/recording_options_input.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/msgbox/SDlgTipChina.h"

namespace offline_services_test {

constexpr UINT kMenuCheckUpdate = 4;
constexpr int kLongestPauseMs = 500;
// The update check's own time limit (15 s) is what a leave that waited for the held requests would
// take; a third of it tells that fault from a slow, busy machine.
constexpr auto kLeaveBound = std::chrono::seconds(5);

// Everything on; the two addresses the program would reach first given by the test.
ServiceConfig EverythingOn(const std::string& usage, const std::string& record) {
  ServiceConfig config;
  config.usageEnabled = config.updateCheckEnabled = config.crashReportEnabled = config.adEnabled = true;
  config.addresses[L"usage_url"] = Utf8ToWideStr(usage);
  config.addresses[L"version_url"] = Utf8ToWideStr(record);
  return config;
}

// The longest time the interface thread went without running its 10 ms timer.
class PauseMeter {
 public:
  PauseMeter() {
    clock_.start();
    QObject::connect(&ticker_, &QTimer::timeout, [this] {
      longest_ = std::max(longest_, clock_.elapsed() - last_);
      last_ = clock_.elapsed();
    });
    ticker_.start(10);
  }
  qint64 Longest() const { return longest_; }

 private:
  QElapsedTimer clock_;
  QTimer ticker_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
};

using MainViewOffline = MainViewOnEngine;

TEST_F(MainViewOffline, RefusedServersLeaveStartUpARecordingAndTheMenuCheckAsTheyAre) {
  CServiceClient client(EverythingOn("http://127.0.0.1:1/usage", "http://127.0.0.1:1/version.json"));
  SetServiceClient(&client);
  StartToRecordTheLeftMonitor();
  // The start-up check found no record and, asked to stay silent, shows nothing.
  QTest::qWait(200);
  EXPECT_TRUE(CMgrDlgRecall::Instance()->IsDlgStackEmpty());
  EXPECT_FALSE(RecordFor(1000).empty());

  PauseMeter meter;
  std::vector<std::wstring> lines;
  bool answered = false;
  uikit_test::Later([&] {
    options_input::WhenTopDialogShows<SOUI::SDlgTipChina>([&](SOUI::SDlgTipChina& box) {
      lines = box.GetLines();
      ClickControl(box.FindChildByName(L"btn_ok"));
    }, answered);
  });
  PostMessageW(Main()->m_hWnd, WM_COMMAND, kMenuCheckUpdate, 0);
  ASSERT_EVENTUALLY_WITHIN(answered, options_input::kWaitMs);
  ASSERT_EVENTUALLY_WITHIN(CMgrDlgRecall::Instance()->IsDlgStackEmpty(), options_input::kWaitMs);
  EXPECT_EQ(lines, std::vector<std::wstring>{L"检查更新失败，请稍后再试"});
  EXPECT_LT(meter.Longest(), kLongestPauseMs);
  SetServiceClient(nullptr);
}

TEST_F(MainViewOffline, ServersThatNeverAnswerLeaveTheInterfaceRespondingAndLetTheProgramLeave) {
  LocalHttpServer& server = LocalHttpServer::Get();
  server.Hold("never");
  CServiceClient client(EverythingOn(server.HttpUrl("/collect/never"), server.HttpUrl("/stall")));
  SetServiceClient(&client);
  StartToRecordTheLeftMonitor();
  EXPECT_FALSE(RecordFor(1000).empty());
  PauseMeter meter;
  PostMessageW(Main()->m_hWnd, WM_COMMAND, kMenuCheckUpdate, 0);
  QTest::qWait(1000);
  EXPECT_TRUE(CMgrDlgRecall::Instance()->IsDlgStackEmpty()) << "a check that has no answer yet shows nothing";
  EXPECT_LT(meter.Longest(), kLongestPauseMs);
  SetServiceClient(nullptr);
  const auto start = std::chrono::steady_clock::now();
  client.Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kLeaveBound);
  server.Release("never");
}

}  // namespace offline_services_test
