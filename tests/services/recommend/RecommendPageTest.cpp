// The recommendation page's address, its query as a server reads it back, the status calls made
// to it and the names of its tasks.
#include <gtest/gtest.h>

#include <json/json.h>

#include <QUrl>

#include <memory>
#include <sstream>

#include "foundation/text/text_convert.h"
#include "services/client/CServiceClient.h"
#include "services/client/ServiceConfig.h"
#include "services/recommend/RecommendTaskCounter.h"
#include "services/recommend/recommend_page.h"

namespace {

constexpr wchar_t kAdPages[] = L"https://ads.example/pages/";

ServiceConfig AdConfig(bool adEnabled, bool withPages, const std::wstring& userId) {
  ServiceConfig config;
  config.adEnabled = adEnabled;
  if (withPages) config.addresses[kKeyAdPages] = kAdPages;
  config.userId = userId;
  return config;
}

TEST(RecommendPage, QueryReadsBackAsTheUsersObjectWithTheTriggerAndTheme) {
  const std::wstring userId = L"u\"1&2 用户";
  CServiceClient client(AdConfig(true, true, userId));
  const std::wstring url = BuildRecommendUrl(client);
  const std::wstring prefix = std::wstring(kAdPages) + kRecommendPagePath;
  ASSERT_EQ(url.rfind(prefix, 0), 0u) << WideToUtf8Str(url);
  const std::string encoded = WideToUtf8Str(url.substr(prefix.size()));
  // Nothing of the query can end it or start another parameter.
  EXPECT_EQ(encoded.find_first_of("&\"{} #"), std::string::npos) << encoded;

  Json::Value query;
  std::istringstream in(QUrl::fromPercentEncoding(QByteArray::fromStdString(encoded)).toStdString());
  ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &query, nullptr));
  ASSERT_TRUE(query.isObject());
  EXPECT_EQ(query["u_id"].asString(), WideToUtf8Str(userId));
  EXPECT_EQ(query["theme"].asString(), "default");
  EXPECT_EQ(query["function_module"].asString(), "other");
  EXPECT_EQ(query["trigger_position"].asString(), "title");
  EXPECT_EQ(query["dev"].asString(), "soui");
  EXPECT_EQ(query.size(), 5u);
}

TEST(RecommendPage, NoAddressWhileAdvertisementsAreOffOrHaveNoPages) {
  const struct {
    const char* what;
    bool adEnabled, withPages;
  } cases[] = {{"ads off", false, true}, {"no pages", true, false}, {"neither", false, false}};
  for (const auto& c : cases) {
    CServiceClient client(AdConfig(c.adEnabled, c.withPages, L"someone"));
    EXPECT_EQ(BuildRecommendUrl(client), L"") << c.what;
  }
}

TEST(RecommendPage, StatusCallCarriesTheIdAndTextAsOneLiteral) {
  const struct {
    int id;
    std::wstring text, script;
  } cases[] = {
      {7, L"waiting", L"adStatus(\"7;waiting\")"},
      {12, L"finish;打开成功", L"adStatus(\"12;finish;打开成功\")"},
      {3, L"it's \"done\"\\", L"adStatus(\"3;it's \\\"done\\\"\\\\\")"},
      {4, L"</script>\n", L"adStatus(\"4;<\\/script>\\n\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatAdStatusScript(c.id, c.text), c.script);
}

TEST(RecommendTaskCounter, EachTaskGetsTheNextNumberedName) {
  const std::wstring first = RecommendTaskCounter::NextTaskName();
  ASSERT_EQ(first.rfind(L"adv", 0), 0u);
  const int n = std::stoi(first.substr(3));
  EXPECT_GE(n, 1);
  EXPECT_EQ(RecommendTaskCounter::NextTaskName(), L"adv" + std::to_wstring(n + 1));
  EXPECT_EQ(RecommendTaskCounter::NextTaskName(), L"adv" + std::to_wstring(n + 2));
}

}  // namespace
