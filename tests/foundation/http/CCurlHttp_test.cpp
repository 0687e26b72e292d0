#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/http/CCurlHttpBase.h"
#include "foundation/http/CCurlHttpPost.h"
#include "foundation/http/CCurlHttpQuery.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/core/debug.h"
#include "tests/foundation/http/server/LocalHttpServer.h"

namespace {

LocalHttpServer& Server() { return LocalHttpServer::Get(); }

std::string Body(const CCurlHttpBase& request) { return std::string(request.getBody(), request.getBodySize()); }

std::string ErrText(CCurlHttpBase& request) { return WideToUtf8Str(request.GetErrStr()); }

// The echo's request head: method, path, then the headers in the order they came.
std::vector<std::string> HeadLines(const std::string& echo) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = echo.find('\n'); end != std::string::npos && end != start; end = echo.find('\n', start)) {
    lines.push_back(echo.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string EchoedBody(const std::string& echo) { return echo.substr(echo.find("\n\n") + 2); }

TEST(HttpRequest, GetArrivesWithDefaultHeadersAndEncodedUrl) {
  CCurlHttpQuery query(Server().HttpUrl("/echo/录?q=a b"), 0, 0);
  ASSERT_TRUE(query.Request()) << ErrText(query);
  EXPECT_TRUE(query.isPerformed());
  EXPECT_EQ(query.getResponseCode(), 200);
  const auto lines = HeadLines(Body(query));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "GET");
  EXPECT_EQ(lines[1], "/echo/%E5%BD%95?q=a%20b");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Connection: keep-alive"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Cache-Control: no-cache"), lines.end());

  std::string taken;
  query.takeBody(taken);
  EXPECT_EQ(query.getBodySize(), 0u);
  EXPECT_EQ(taken.rfind("GET\n", 0), 0u);
}

TEST(HttpRequest, FormPostSendsEncodedFieldsExactly) {
  CCurlHttpPost post(Server().HttpUrl("/echo"), "", 0, 0, false);
  post.setFormFields({{"uid", "1"}, {"text", "a b&c=d+é"}});
  ASSERT_TRUE(post.Request()) << ErrText(post);
  const std::string echo = Body(post);
  const auto lines = HeadLines(echo);
  EXPECT_EQ(lines[0], "POST");
  for (const char* header : {"Connection: keep-alive", "Cache-Control: no-cache",
                             "Content-Type: application/x-www-form-urlencoded", "Content-Length: 33"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), header), lines.end()) << header;
  }
  EXPECT_EQ(EchoedBody(echo), "text=a%20b%26c%3Dd%2B%C3%A9&uid=1");

  // The object is reusable: a second request sends the new text.
  post.setPostFields("raw=1");
  ASSERT_TRUE(post.Request()) << ErrText(post);
  EXPECT_EQ(EchoedBody(Body(post)), "raw=1");
}

TEST(HttpRequest, AppendedHeaderTakesThePlaceOfTheDefaults) {
  CCurlHttpBase request(Server().HttpUrl("/echo"), "", 0, 0, false);
  ASSERT_TRUE(request.AppendHeader("X-Velmaris: yes"));
  ASSERT_TRUE(request.Request()) << ErrText(request);
  const auto lines = HeadLines(Body(request));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X-Velmaris: yes"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Cache-Control: no-cache"), lines.end());
}

TEST(HttpRequest, ErrorStatusFailsWithTheStatusInTheText) {
  for (int status : {404, 500}) {
    CCurlHttpQuery query(Server().HttpUrl("/status/" + std::to_string(status)), 0, 0);
    EXPECT_FALSE(query.Request()) << status;
    EXPECT_FALSE(query.isPerformed());
    EXPECT_EQ(query.getResponseCode(), status);
    EXPECT_NE(ErrText(query).find(std::to_string(status)), std::string::npos) << ErrText(query);
    EXPECT_EQ(Body(query), "error page " + std::to_string(status));
  }
  CCurlHttpPost post(Server().HttpUrl("/status/500"), "", 0, 0, false);
  post.setPostFields("a=1");
  EXPECT_FALSE(post.Request());
  EXPECT_NE(ErrText(post).find("500"), std::string::npos);
}

TEST(HttpRequest, EmptyBodyIsSuccess) {
  CCurlHttpQuery query(Server().HttpUrl("/file/0"), 0, 0);
  EXPECT_TRUE(query.Request()) << ErrText(query);
  EXPECT_EQ(query.getBodySize(), 0u);
}

TEST(HttpRequest, AReplyPastItsLimitEndsTheTransferAsAFailureAndTheNextRequestStartsAfresh) {
  constexpr std::size_t kLimit = 64 * 1024;
  const struct {
    const char* path;
    bool ok;
  } cases[] = {
      {"/file/65536", true},
      {"/file/67108864", false},            // announced too long
      {"/file/67108864?nolength=1", false},  // found too long while reading
      {"/file/65536", true},
  };
  CCurlHttpQuery query(Server().HttpUrl("/"), 0, 0);
  query.setReplyLimit(kLimit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    query.setUrl(Server().HttpUrl(c.path));
    EXPECT_EQ(query.Request(), c.ok) << ErrText(query);
    EXPECT_EQ(query.isReplyTooLarge(), !c.ok);
    EXPECT_LE(query.getBodySize(), kLimit);
    EXPECT_EQ(ErrText(query).find("65536") != std::string::npos, !c.ok) << ErrText(query);
  }
}

TEST(HttpRequest, StalledServerHitsTheTimeoutAndTheObjectStaysUsable) {
  CCurlHttpQuery query(Server().HttpUrl("/stall"), 0, 1000);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(query.Request());
  EXPECT_EQ(query.getCurlCode(), CURLE_OPERATION_TIMEDOUT);
  EXPECT_FALSE(ErrText(query).empty());
  // The server stalls for minutes; only the time-out can have ended the request.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60));

  query.setUrl(Server().HttpUrl("/echo"));
  EXPECT_TRUE(query.Request()) << ErrText(query);
  EXPECT_EQ(query.getCurlCode(), 0);
  EXPECT_STREQ(query.GetErrStr(), L"");
}

TEST(HttpRequest, HttpsVerifiesPeerAndHost) {
  struct Case {
    std::string url;
    std::string caPath;
    bool ok;
  };
  const Case cases[] = {
      {Server().HttpsUrl("/echo"), "", false},
      {Server().HttpsUrl("/echo"), Server().OtherCaPath(), false},
      {Server().HttpsUrl("/echo"), Server().CaPath(), true},
      {Server().WrongHostUrl("/echo"), Server().CaPath(), false},
  };
  for (const Case& c : cases) {
    CCurlHttpBase request(c.url, c.caPath, 0, 0, false);
    EXPECT_EQ(request.Request(), c.ok) << c.url << " " << c.caPath << " " << ErrText(request);
    if (!c.ok) {
      EXPECT_EQ(request.getCurlCode(), CURLE_PEER_FAILED_VERIFICATION) << c.url << " " << ErrText(request);
    }
  }
  // The query's empty certificate path means the system's store, which does not know the test CA.
  CCurlHttpQuery query(Server().HttpsUrl("/echo"), 0, 0);
  EXPECT_FALSE(query.Request());
  EXPECT_EQ(query.getCurlCode(), CURLE_PEER_FAILED_VERIFICATION);
}

TEST(HttpRequest, PerformDuringATransferFailsWithoutTouchingIt) {
  CCurlHttpQuery query(Server().HttpUrl("/stall"), 0, 3000);
  std::atomic<bool> firstResult{true};
  std::thread worker([&] { firstResult = query.Perform(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!query.isBusy() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(query.isBusy());
  EXPECT_FALSE(query.Perform());
  worker.join();
  EXPECT_FALSE(firstResult);
  EXPECT_EQ(query.getCurlCode(), CURLE_OPERATION_TIMEDOUT);
}

TEST(HttpRequest, DebugLinesCarryTimeAndType) {
  std::mutex mutex;
  std::vector<std::wstring> lines;
  const DebugOutputSink previous = SetDebugOutputSink([&](const std::wstring& line) {
    const std::lock_guard<std::mutex> lock(mutex);
    lines.push_back(line);
  });
  CCurlHttpBase request(Server().HttpUrl("/echo"), "", 0, 0, true);
  EXPECT_TRUE(request.Request()) << ErrText(request);
  SetDebugOutputSink(previous);
  const std::wregex shape(LR"(\d{8} \d{2}-\d{2}-\d{2}\.\d{3} Type:\d+,[\s\S]*)");
  size_t matching = 0;
  for (const std::wstring& line : lines) matching += std::regex_match(line, shape) ? 1 : 0;
  EXPECT_GT(matching, 0u);
  EXPECT_NE(std::find(lines.begin(), lines.end(), L"\r\n"), lines.end());
}

}  // namespace
