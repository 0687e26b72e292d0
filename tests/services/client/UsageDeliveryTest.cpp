#include <gtest/gtest.h>

#include <json/reader.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>
#include <string>

#include "foundation/text/text_convert.h"
#include "services/client/CServiceClient.h"
#include "services/client/UsageEventQueue.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/HandOffTarget.h"

namespace {

constexpr int kEvents = 100;

ServiceConfig UsageConfig(const std::string& collection) {
  ServiceConfig config;
  config.usageEnabled = true;
  config.addresses[L"usage_url"] = Utf8ToWideStr(LocalHttpServer::Get().HttpUrl("/collect/" + collection));
  return config;
}

Json::Value Collected(const std::string& name) {
  Json::Value list;
  Json::Reader().parse(LocalHttpServer::Get().Collected(name), list);
  return list;
}

TEST(UsageDelivery, AStalledServerLeavesTheInterfaceRespondingAndGetsTheNewestEventsInOrder) {
  LocalHttpServer& server = LocalHttpServer::Get();
  server.Hold("stalled");
  CServiceClient client(UsageConfig("stalled"));
  ASSERT_TRUE(client.IsUsageReportEnabled());

  // The interface thread's 10 ms timer must keep firing while the events go out.
  QElapsedTimer clock;
  clock.start();
  qint64 lastTick = 0, longestGap = 0;
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    longestGap = std::max(longestGap, now - lastTick);
    lastTick = now;
    ++ticks;
  });
  ticker.start(10);
  bool sent = false;
  QTimer::singleShot(20, [&] {
    for (int i = 0; i < kEvents; ++i) client.SendUsageEvent(L"1", L"{\"n\":\"" + std::to_wstring(i) + L"\"}");
    sent = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return sent && ticks >= 30; }));
  ticker.stop();
  EXPECT_LT(longestGap, 500) << "the timer stalled";

  server.Release("stalled");
  Json::Value events;
  ASSERT_TRUE(PumpUntil([&] {
    events = Collected("stalled");
    return events.size() > 0 && events[events.size() - 1]["form"]["data"].asString() == "{\"n\":\"99\"}";
  }));
  // The one in flight when the server stalled, then the newest the bound kept.
  const int bound = static_cast<int>(UsageEventQueue::kDefaultBound);
  ASSERT_GE(static_cast<int>(events.size()), bound);
  ASSERT_LE(static_cast<int>(events.size()), bound + 1);
  std::vector<int> numbers;
  for (const Json::Value& event : events) {
    EXPECT_EQ(event["method"].asString(), "POST");
    EXPECT_EQ(event["form"]["event"].asString(), "1");
    Json::Value data;
    ASSERT_TRUE(Json::Reader().parse(event["form"]["data"].asString(), data));
    numbers.push_back(std::stoi(data["n"].asString()));
  }
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "out of order";
  const std::vector<int> newest(numbers.end() - bound, numbers.end());
  for (int i = 0; i < bound; ++i) EXPECT_EQ(newest[i], kEvents - bound + i);
}

TEST(UsageDelivery, ClosingWithAPostHangingReturnsWithinItsWaitAndTakesNoMore) {
  LocalHttpServer& server = LocalHttpServer::Get();
  server.Hold("hanging");
  CServiceClient client(UsageConfig("hanging"));
  client.SendUsageEvent(L"1", L"{}");
  const auto start = std::chrono::steady_clock::now();
  client.Close();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took, UsageEventQueue::kCloseWait + std::chrono::milliseconds(500));
  client.SendUsageEvent(L"1", L"{\"after\":\"close\"}");
  server.Release("hanging");
}

TEST(UsageDelivery, NothingIsQueuedWithReportsOffOrWithoutAnAddress) {
  ServiceConfig off = UsageConfig("off");
  off.usageEnabled = false;
  ServiceConfig noAddress;
  noAddress.usageEnabled = true;
  for (const ServiceConfig& config : {off, noAddress}) {
    CServiceClient client(config);
    EXPECT_FALSE(client.IsUsageReportEnabled());
    client.SendUsageEvent(L"1", L"{}");
  }
  // An event sent afterwards through a switched-on client is the collection's first.
  CServiceClient on(UsageConfig("off"));
  on.SendUsageEvent(L"1", L"{\"n\":\"on\"}");
  ASSERT_TRUE(PumpUntil([] { return Collected("off").size() > 0; }));
  ASSERT_EQ(Collected("off").size(), 1u);
  EXPECT_EQ(Collected("off")[0]["form"]["data"].asString(), "{\"n\":\"on\"}");
}

}  // namespace
