// The advertisement module beside the program: it opens only absolute web addresses, with the
// desktop's opener, and tells how that went; the shared manager on its own thread, a task's
// manager on the caller's.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <thread>
#include <vector>

#include "services/advertise/CBLLAdvertiseMgrLoader.h"
#include "tests/services/advertise/ad_host_fixture.h"
#include "tests/support/qt_eventually.h"

using namespace ad_test;

namespace {

constexpr int kModulePageMs = 60000;

class NotedStatuses : public IBLLAdvertiseMgrInterface {
 public:
  void OnAdStatus(const wchar_t* status) override {
    texts.push_back(status);
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<std::wstring> texts;
  std::vector<std::thread::id> threads;
};

TEST_F(AdvertiseTest, APageReachesTheBrowserOnlyWithAWebAddress) {
  const std::string page = ServeAdPage("real.html",
                                       "adClick('file:///bin/sh', 'a', 'b'); adClick('/usr/bin/xterm', 'a', 'b');"
                                       "adClick('https://ads.example/real?id=3&t=%E4%B8%AD', 'a', 'b');");
  AdHost* host = OpenHost(kAdvModuleName, page);
  ASSERT_TRUE(host && host->bridge->IsActive());
  ASSERT_EVENTUALLY_WITHIN(host->statuses.size() == 2, kModulePageMs);
  EXPECT_EQ(host->statuses, (std::vector<std::wstring>{L"opening", L"opened"}));
  EXPECT_EQ(ReadFile(openerLog), "https://ads.example/real?id=3&t=%E4%B8%AD\n");
  EXPECT_EQ(host->clicks, 3);
}

TEST_F(AdvertiseTest, ATaskManagerOpensOnTheCallersThreadAndAnswersTheResult) {
  CBLLAdvertiseMgrLoader loader;
  ASSERT_TRUE(loader.IsLoaded());
  struct Case {
    const char* openerExit;
    const wchar_t* address;
    bool opened;
    std::vector<std::wstring> statuses;
  };
  const Case cases[] = {
      {"0", L"HTTPS://ads.example/task", true, {L"opening", L"opened"}},
      {"3", L"http://ads.example/task", false, {L"opening", L"open failed"}},
      {"0", L"file:///etc/passwd", false, {}},
      {"0", L"https:///no-host", false, {}},
      {"0", L"javascript:alert(1)", false, {}},
  };
  for (const Case& c : cases) {
    setenv("VELMARIS_TEST_OPENER_EXIT", c.openerExit, 1);
    IBLLAdvertiseMgr* mgr = loader.GetMgr2();
    ASSERT_NE(mgr, nullptr);
    NotedStatuses noted;
    mgr->SetFlag(kAdvertiseMgrFlagInline);
    mgr->SetCallback(&noted);
    mgr->SetUserId(L"user-7");
    EXPECT_EQ(mgr->OpenAd(c.address, L"title", L"detail"), c.opened) << c.address;
    EXPECT_EQ(noted.texts, c.statuses) << c.address;
    for (std::thread::id thread : noted.threads) EXPECT_EQ(thread, std::this_thread::get_id());
    loader.ReleaseMgr2(&mgr);
    EXPECT_EQ(mgr, nullptr);
  }
  unsetenv("VELMARIS_TEST_OPENER_EXIT");
  EXPECT_EQ(ReadFile(openerLog), "HTTPS://ads.example/task\nhttp://ads.example/task\n");
}

}  // namespace
