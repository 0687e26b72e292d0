// The web pages a log server's reply offers, as the reply box lists them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/crash/reply_links.h"

namespace {

struct LinksCase {
  const char* what;
  std::wstring reply;
  std::vector<std::wstring> links;
};

TEST(ReplyLinks, OnlyWebPagesAreOfferedEachOnceAndAFewAtMost) {
  const LinksCase cases[] = {
      {"plain text", L"report received", {}},
      {"hrefs quoted either way and bare",
       L"<a href=\"https://a.example/x?y=1&z=2\">a</a> <A HREF = 'http://b.example/'>b</A> <a href=https://c.example/>c</a>",
       {L"https://a.example/x?y=1&z=2", L"http://b.example/", L"https://c.example/"}},
      {"other schemes are not offered",
       L"<a href='file:///etc/passwd'>f</a><a href='javascript:alert(1)'>j</a><a href='ftp://x.example/'>x</a>"
       L"<img src='/etc/passwd'> see file:///etc/shadow",
       {}},
      {"a bare address ends at a blank, a quote or markup, without the sentence's punctuation",
       L"See https://help.example/crash. Or (http://old.example/faq), then <b>https://b.example/p</b>",
       {L"https://help.example/crash", L"http://old.example/faq", L"https://b.example/p"}},
      {"an address given as link and as text is offered once",
       L"<a href=\"https://help.example/\">https://help.example/</a>", {L"https://help.example/"}},
      {"an address without a host is none", L"https:// and http:///path", {}},
      {"an address broken by a line break is offered up to it", L"<a href=\"https://a.example/\nx\">a</a>",
       {L"https://a.example/"}},
      {"an https address inside a script is offered as that page, the script never", L"<a href='javascript:location=\"https://x.example/\"'>x</a>",
       {L"https://x.example/"}},
  };
  for (const LinksCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WebLinksOfReply(c.reply), c.links);
  }

  std::wstring many;
  for (int i = 0; i < 20; ++i) many += L"https://host" + std::to_wstring(i) + L".example/ ";
  const std::vector<std::wstring> offered = WebLinksOfReply(many);
  ASSERT_EQ(offered.size(), kMaxReplyLinks);
  EXPECT_EQ(offered.front(), L"https://host0.example/");
}

}  // namespace
