#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "foundation/http/CCurlHttpBoundedQuery.h"
#include "tests/foundation/http/server/LocalHttpServer.h"

namespace {

constexpr std::size_t kLimit = 100 * 1000;
constexpr int kLongMs = 120 * 1000;

TEST(BoundedQuery, TakesABodyUpToTheLimitAndRefusesALargerOne) {
  struct Case {
    std::string path;
    bool ok;
  };
  const Case cases[] = {
      {"/file/100000", true},
      {"/file/100001", false},              // announced too long
      {"/file/300000?nolength=1", false},  // found too long while reading
  };
  const std::atomic<bool> stop{false};
  for (const Case& c : cases) {
    CCurlHttpBoundedQuery query(LocalHttpServer::Get().HttpUrl(c.path), 0, 0, kLimit, stop);
    EXPECT_EQ(query.Request(), c.ok) << c.path;
    EXPECT_EQ(query.IsBodyTooLarge(), !c.ok) << c.path;
    EXPECT_LE(query.getBodySize(), kLimit) << c.path;
    if (!c.ok) {
      EXPECT_NE(std::wstring(query.GetErrStr()), L"");
    }
  }
}

TEST(BoundedQuery, StopEndsATransferTheServerStalls) {
  std::atomic<bool> stop{false};
  CCurlHttpBoundedQuery query(LocalHttpServer::Get().HttpUrl("/stall"), kLongMs, kLongMs, kLimit, stop);
  auto done = std::async(std::launch::async, [&] { return query.Request(); });
  // The request is under way (or about to be) when the flag is set; it ends long before its
  // two-minute time-out either way.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  stop = true;
  ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  EXPECT_FALSE(done.get());
  EXPECT_FALSE(query.IsBodyTooLarge());
}

}  // namespace
