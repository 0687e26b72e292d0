#include "services/client/service_address.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr wchar_t kSchemeEnd[] = L"://";

struct AddressParts {
  std::wstring scheme;
  std::wstring host;  // without brackets
  std::wstring authority;
};

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

bool SplitAddress(const std::wstring& url, AddressParts& parts) {
  const size_t schemeEnd = url.find(kSchemeEnd);
  if (schemeEnd == std::wstring::npos || schemeEnd == 0) return false;
  parts.scheme = Lower(url.substr(0, schemeEnd));
  const size_t start = schemeEnd + 3;
  const size_t end = url.find_first_of(L"/?#", start);
  std::wstring authority = Lower(url.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
  // Credentials before the host would let "http://127.0.0.1@elsewhere" pass as loopback.
  if (authority.find(L'@') != std::wstring::npos || authority.empty()) return false;
  parts.authority = authority;
  if (authority.front() == L'[') {
    const size_t close = authority.find(L']');
    if (close == std::wstring::npos) return false;
    parts.host = authority.substr(1, close - 1);
  } else {
    parts.host = authority.substr(0, authority.find(L':'));
  }
  return !parts.host.empty();
}

bool IsLoopbackHost(const std::wstring& host) {
  if (host == L"localhost" || host == L"::1") return true;
  if (host.rfind(L"127.", 0) != 0) return false;
  return std::all_of(host.begin(), host.end(), [](wchar_t c) { return std::iswdigit(c) || c == L'.'; });
}

}  // namespace

bool IsUsableServiceAddress(const std::wstring& url) {
  AddressParts parts;
  if (!SplitAddress(url, parts)) return false;
  if (parts.scheme == L"https") return true;
  return parts.scheme == L"http" && IsLoopbackHost(parts.host);
}

std::wstring AddressOrigin(const std::wstring& url) {
  AddressParts parts;
  if (!SplitAddress(url, parts)) return {};
  return parts.scheme + kSchemeEnd + parts.authority;
}

bool IsWebAddress(const std::wstring& url) {
  AddressParts parts;
  return SplitAddress(url, parts) && (parts.scheme == L"http" || parts.scheme == L"https");
}

std::wstring JoinAddressPath(const std::wstring& base, const std::wstring& path) {
  const size_t baseEnd = base.find_last_not_of(L'/');
  const size_t pathStart = path.find_first_not_of(L'/');
  return base.substr(0, baseEnd == std::wstring::npos ? 0 : baseEnd + 1) + L'/' +
         (pathStart == std::wstring::npos ? std::wstring() : path.substr(pathStart));
}
