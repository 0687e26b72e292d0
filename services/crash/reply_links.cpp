#include "services/crash/reply_links.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <string_view>

#include "services/client/service_address.h"

namespace {

constexpr wchar_t kHref[] = L"href";
constexpr wchar_t kHttp[] = L"http";
constexpr wchar_t kWebSchemes[][9] = {L"http://", L"https://"};
// Characters that end an address written bare in a text or unquoted in markup.
constexpr wchar_t kAddressEnds[] = L" \t\r\n\"'<>`";
// Punctuation a sentence puts after an address, not part of it.
constexpr wchar_t kTrailingPunctuation[] = L".,;:!?)]}";

std::wstring Lowered(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

std::size_t AddressEnd(const std::wstring& text, std::size_t from) {
  const std::size_t end = text.find_first_of(kAddressEnds, from);
  return end == std::wstring::npos ? text.size() : end;
}

// A blank or a line break inside quotes would make an address read as another one.
bool HasBlankOrControl(const std::wstring& url) {
  return std::any_of(url.begin(), url.end(), [](wchar_t c) { return std::iswspace(c) || std::iswcntrl(c); });
}

class LinkList {
 public:
  void Add(std::wstring url) {
    if (links_.size() >= kMaxReplyLinks || !IsWebAddress(url) || HasBlankOrControl(url)) return;
    if (std::find(links_.begin(), links_.end(), url) == links_.end()) links_.push_back(std::move(url));
  }
  std::vector<std::wstring> Take() { return std::move(links_); }

 private:
  std::vector<std::wstring> links_;
};

// href = "value", 'value' or value, blanks allowed round the '='.
void AddHrefValues(const std::wstring& reply, const std::wstring& lowered, LinkList& links) {
  for (std::size_t at = lowered.find(kHref); at != std::wstring::npos; at = lowered.find(kHref, at + 1)) {
    std::size_t i = lowered.find_first_not_of(L" \t\r\n", at + std::size(kHref) - 1);
    if (i == std::wstring::npos || reply[i] != L'=') continue;
    i = lowered.find_first_not_of(L" \t\r\n", i + 1);
    if (i == std::wstring::npos) continue;
    const wchar_t quote = reply[i];
    std::size_t end;
    if (quote == L'"' || quote == L'\'') {
      end = reply.find(quote, ++i);
      if (end == std::wstring::npos) continue;
    } else {
      end = AddressEnd(reply, i);
    }
    links.Add(reply.substr(i, end - i));
  }
}

bool StartsWebAddress(const std::wstring& lowered, std::size_t at) {
  return std::any_of(std::begin(kWebSchemes), std::end(kWebSchemes),
                     [&](const wchar_t* scheme) { return lowered.compare(at, std::wcslen(scheme), scheme) == 0; });
}

void AddBareAddresses(const std::wstring& reply, const std::wstring& lowered, LinkList& links) {
  for (std::size_t at = lowered.find(kHttp); at != std::wstring::npos; at = lowered.find(kHttp, at + 1)) {
    if (!StartsWebAddress(lowered, at)) continue;
    std::wstring url = reply.substr(at, AddressEnd(reply, at) - at);
    while (!url.empty() && std::wstring_view(kTrailingPunctuation).find(url.back()) != std::wstring_view::npos)
      url.pop_back();
    links.Add(std::move(url));
  }
}

}  // namespace

std::vector<std::wstring> WebLinksOfReply(const std::wstring& reply) {
  const std::wstring lowered = Lowered(reply);
  LinkList links;
  AddHrefValues(reply, lowered, links);
  AddBareAddresses(reply, lowered, links);
  return links.Take();
}
