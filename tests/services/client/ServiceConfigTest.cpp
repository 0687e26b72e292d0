#include <gtest/gtest.h>

#include <json/reader.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>
#include <fstream>

#include "foundation/http/CCurlHttpQuery.h"
#include "foundation/text/text_convert.h"
#include "services/client/CServiceClient.h"
#include "services/client/machine_code.h"
#include "services/client/service_address.h"
#include "services/client/service_version.h"
#include "foundation/crypto/md5_text.h"
#include "platform/win32/core/debug.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/recording_opener.h"

namespace {

namespace fs = std::filesystem;

class ServiceIniFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/velmaris-service-ini-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::wstring Write(const std::string& name, const std::string& body) {
    const fs::path path = fs::path(folder_) / name;
    std::ofstream(path) << "[service]\n" << body;
    return Utf8ToWideStr(path.string());
  }
  std::wstring Missing() { return Utf8ToWideStr((fs::path(folder_) / "absent.ini").string()); }

  std::string folder_;
};

TEST_F(ServiceIniFiles, KeysMissingFromBothFilesGiveEmptyTextsAndEverySwitchOff) {
  for (const ServiceConfig& config : {LoadServiceConfig(Missing(), Missing()),
                                      LoadServiceConfig(Write("empty.ini", ""), Write("data.ini", "other=1\n"))}) {
    CServiceClient client(config);
    for (const std::wstring& text : {client.GetLogServerUrl(), client.GetWebAppUrl(), client.GetAdPagesUrl(),
                                     client.GetWebSiteUrl(), client.GetTutorialUrl(), client.GetFeedbackUrl(),
                                     client.GetHelpUrl(), client.GetAboutPageUrl(), client.GetUserId(),
                                     client.GetCaFile(), client.GetLatestVersion(), client.GetRecordValue(L"ForceUpdate")})
      EXPECT_EQ(text, L"");
    EXPECT_TRUE(client.GetTrustedOrigins().empty());
    EXPECT_FALSE(client.IsUsageReportEnabled());
    EXPECT_FALSE(client.IsUpdateCheckEnabled());
    EXPECT_FALSE(client.IsCrashReportEnabled());
    EXPECT_FALSE(client.IsAdEnabled());
    EXPECT_EQ(client.BuildPageUrl(L"{}", L"Index/Ad/VideoAd?", client.GetAdPagesUrl()), L"");
  }
}

TEST_F(ServiceIniFiles, TheDataFolderFileOverridesOneKeyAndKeepsTheRest) {
  const std::wstring program = Write("program.ini",
                                     "web_app=https://app.example/\njcurl=https://tutorial.example/a\n"
                                     "usage_enabled=1\nuser_id=u-17\nhelp_url=https://help.example/rec\n");
  const std::wstring data = Write("data.ini", "jcurl=https://tutorial.example/b\nusage_enabled=0\n");
  const ServiceConfig config = LoadServiceConfig(program, data);
  EXPECT_EQ(config.Address(L"jcurl"), L"https://tutorial.example/b");
  EXPECT_EQ(config.Address(L"web_app"), L"https://app.example/");
  EXPECT_EQ(config.Address(L"help_url"), L"https://help.example/rec");
  EXPECT_EQ(config.userId, L"u-17");
  EXPECT_FALSE(config.usageEnabled);
}

TEST_F(ServiceIniFiles, AValueLongerThanTheLongestTakenIsRefusedAndLoggedNeverCutShort) {
  // Cut at the longest value taken, the over-long address would be another, usable one.
  const std::string longest = "https://log.example/" + std::string(4095 - 20, 'a');
  const std::string program = "log_server=https://program.example/\n";
  struct Case {
    const char* what;
    std::string data;
    std::wstring logServer;
    std::wstring userId;
    bool logged;
  } cases[] = {
      {"the longest value", "log_server=" + longest + "\nuser_id=u\n", Utf8ToWideStr(longest), L"u", false},
      {"one character more", "log_server=" + longest + "b\n", L"", L"", true},
      {"far more", "log_server=" + longest + std::string(100000, 'b') + "\n", L"", L"", true},
      {"an over-long user id", "user_id=" + std::string(5000, 'u') + "\n", L"https://program.example/", L"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::wstring> lines;
    const DebugOutputSink previous = SetDebugOutputSink([&](const std::wstring& line) { lines.push_back(line); });
    const ServiceConfig config = LoadServiceConfig(Write("program.ini", program), Write("data.ini", c.data));
    SetDebugOutputSink(previous);
    EXPECT_EQ(config.Address(L"log_server"), c.logServer);
    size_t refusals = 0;
    for (const std::wstring& line : lines) refusals += line.find(L"longer than 4095 characters") != std::wstring::npos;
    EXPECT_EQ(refusals, c.logged ? 1u : 0u);
    EXPECT_EQ(config.userId, c.userId);
  }
}

TEST_F(ServiceIniFiles, WithoutConfiguredOriginsOnlyThoseOfThePagesTheViewsLoadAreTrusted) {
  const struct {
    const char* name;
    std::string ini;
    std::vector<std::wstring> trusted;
  } cases[] = {
      {"every address, pages on hosts of their own",
       "log_server=https://log.example/\nusage_url=https://usage.example/u\nversion_url=https://version.example/v\n"
       "help_url=https://help.example/\nsqurl=https://feedback.example/\njcurl=https://tutorial.example/\n"
       "web_site=https://site.example/\nad_pages=https://ads.example/a/\nabout_page=https://about.example:8443/x\n"
       "web_app=https://app.example\nservice_page=https://service.example/help\n",
       {L"https://ads.example", L"https://about.example:8443", L"https://app.example", L"https://service.example"}},
      {"servers only", "log_server=https://log.example/\nusage_url=https://usage.example/u\nhelp_url=https://help.example/\n",
       {}},
      {"pages sharing one host, trusted once", "ad_pages=https://pages.example/ad/\nabout_page=HTTPS://Pages.Example/about\n",
       {L"https://pages.example"}},
      {"a page address that is not usable", "about_page=http://about.example/\nweb_app=http://127.0.0.1:9/app/\n",
       {L"http://127.0.0.1:9"}},
      {"configured origins replace the pages'",
       "ad_pages=https://ads.example/\ntrusted_origins=https://trusted.example/path, https://other.example\n",
       {L"https://trusted.example", L"https://other.example"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadServiceConfig(Write("p.ini", c.ini), Missing()).trustedOrigins, c.trusted);
  }
}

TEST_F(ServiceIniFiles, OnlyHttpsOrLoopbackHttpCountsAsConfigured) {
  const struct {
    const char* address;
    bool usable;
  } cases[] = {
      {"https://service.example/api/", true},
      {"HTTPS://Service.Example", true},
      {"http://127.0.0.1:8080/v", true},
      {"http://localhost/v", true},
      {"http://[::1]:99/", true},
      {"ftp://service.example/", false},
      {"file:///etc/passwd", false},
      {"service.example/api", false},
      {"/usr/share/page.html", false},
      {"http://service.example/", false},
      {"http://127.0.0.1@service.example/", false},
      {"http://127.0.0.1.service.example/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const ServiceConfig config = LoadServiceConfig(Write("p.ini", std::string("web_site=") + c.address + "\n"), Missing());
    EXPECT_EQ(config.Address(L"web_site"), c.usable ? Utf8ToWideStr(c.address) : L"");
  }
}

TEST(ServiceVersion, FieldsCompareAsNumbersAndATextWithoutDigitsIsNeverNewer) {
  const struct {
    const wchar_t* a;
    const wchar_t* b;
    int order;
  } cases[] = {
      {L"2.0.9", L"2.0.10", -1}, {L"404", L"1000", -1}, {L"0404", L"404", 0}, {L"1.10", L"1.9", 1},
      {L"2.0", L"2.0.0", 0},     {L"4.0.4", L"4.0.4", 0}, {L"99999999999999999999", L"99999999999999999998", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
    EXPECT_EQ(CompareVersions(c.b, c.a), -c.order) << c.b << " " << c.a;
  }
  EXPECT_TRUE(IsNewerVersion(L"1000", L"404"));
  EXPECT_FALSE(IsNewerVersion(L"beta", L"404"));
  EXPECT_FALSE(IsNewerVersion(L"", L""));
  CServiceClient client{ServiceConfig{}};
  EXPECT_EQ(LoadServiceConfig(L"", L"").localVersion, L"404");
  EXPECT_EQ(client.GetProductText(), L"Velmaris(联运版) 4.0.4");
}

TEST(MachineCode, IsADigestOfTheIdWithTheProgramsConstantNeverTheIdItself) {
  const std::string id = "0123456789abcdef0123456789abcdef";
  const std::wstring code = MachineCodeOf(id);
  EXPECT_EQ(code.size(), 32u);
  EXPECT_EQ(code.find_first_not_of(L"0123456789abcdef"), std::wstring::npos);
  EXPECT_EQ(code, MachineCodeOf(id));
  EXPECT_NE(code, Utf8ToWideStr(id));
  EXPECT_NE(code, Utf8ToWideStr(Md5HexOfText(id.c_str(), true)));
  EXPECT_NE(code, MachineCodeOf("fedcba9876543210fedcba9876543210"));
  EXPECT_EQ(MachineCodeOf(""), L"");
}

TEST(PageUrl, AJsonQueryWithQuotesAmpersandsAndChineseArrivesIntact) {
  LocalHttpServer& server = LocalHttpServer::Get();
  ServiceConfig config;
  CServiceClient client(config);
  const std::wstring query = L"{\"theme\":\"a&b=c\",\"u_id\":\"录屏 用户\",\"dev\":\"soui\"}";
  const std::wstring url = client.BuildPageUrl(query, L"collect/page-url?", Utf8ToWideStr(server.HttpUrl("/")));
  ASSERT_NE(url, L"");
  CCurlHttpQuery get(WideToUtf8Str(url), 0, 0);
  ASSERT_TRUE(get.Request()) << get.GetErrStr();
  Json::Value collected;
  ASSERT_TRUE(Json::Reader().parse(server.Collected("page-url"), collected));
  ASSERT_EQ(collected.size(), 1u);
  // The whole query is one decoded text.
  const Json::Value& received = collected[0]["query"];
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received.getMemberNames().front(), WideToUtf8Str(query));
}

TEST(PageUrl, ThePathGoesUnderTheBaseWithExactlyOneSlashBetweenThem) {
  CServiceClient client{ServiceConfig{}};
  const struct {
    const wchar_t* base;
    const wchar_t* path;
    const wchar_t* url;
  } cases[] = {
      {L"https://ads.example.com", L"Index/Ad/VideoAd?", L"https://ads.example.com/Index/Ad/VideoAd?q"},
      {L"https://ads.example.com/", L"Index/Ad/VideoAd?", L"https://ads.example.com/Index/Ad/VideoAd?q"},
      {L"https://ads.example.com", L"/Index/Ad/VideoAd?", L"https://ads.example.com/Index/Ad/VideoAd?q"},
      {L"https://ads.example.com/", L"/Index/Ad/VideoAd?", L"https://ads.example.com/Index/Ad/VideoAd?q"},
      {L"https://ads.example.com:8443/v2", L"Index/Ad/newClientAd?", L"https://ads.example.com:8443/v2/Index/Ad/newClientAd?q"},
      {L"https://ads.example.com:8443/v2/", L"/Index/Ad/newClientAd?", L"https://ads.example.com:8443/v2/Index/Ad/newClientAd?q"},
      {L"http://127.0.0.1:8080//", L"//Index/Ad/VideoAd?", L"http://127.0.0.1:8080/Index/Ad/VideoAd?q"},
  };
  for (const auto& c : cases) EXPECT_EQ(client.BuildPageUrl(L"q", c.path, c.base), c.url) << c.base << " + " << c.path;
}

TEST(ServicePage, OpensOnlyAWebAddressNamingWhereTheUserCameFrom) {
  char folder[] = "/tmp/velmaris-service-page-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  {
    RecordingOpener opener(folder);
    opener.UseInThisProcess();
    ServiceConfig config;
    config.addresses[L"service_page"] = L"https://service.example/help";
    CServiceClient client(config);
    CServiceClient unconfigured{ServiceConfig{}};
    // Neither a file nor a program is handed to the opener.
    unconfigured.OpenServicePage(L"title", L"pc_menu", 0, L"file:///usr/bin/xterm");
    unconfigured.OpenServicePage(L"title", L"pc_menu", 0, L"");
    client.OpenServicePage(L"title", L"pc_button", 0, L"");
    // The opener's record exists a moment before its line is written: the line is waited for.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (opener.Opened().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://service.example/help?source=pc_button"});
  }
  fs::remove_all(folder);
}

}  // namespace
