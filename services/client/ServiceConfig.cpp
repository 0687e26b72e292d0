#include "services/client/ServiceConfig.h"

#include <algorithm>
#include <sstream>

#include "app/paths/app_folders.h"
#include "foundation/text/text_format.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/profile/profile.h"
#include "services/client/service_address.h"
#include "services/client/service_version.h"

namespace {

constexpr DWORD kLongestValue = 4095;
// One character more than the longest value fits, so that a longer one shows as such.
constexpr DWORD kValueCapacity = kLongestValue + 2;
constexpr wchar_t kUnusableAddress[] = L"service.ini: %ls is not https or loopback http; left unset";
constexpr wchar_t kOverLongValue[] = L"service.ini: %ls of %ls is longer than %lu characters; left unset";
constexpr const wchar_t* kAddressKeys[] = {kKeyLogServer, kKeyWebApp, kKeyAdPages, kKeyServicePage,
                                           kKeyAboutPage, kKeyWebSite, kKeyTutorial, kKeyFeedback,
                                           kKeyHelp,      kKeyVersionRecord, kKeyUsage};
// The addresses the program's web views load: only their pages may call it, unless configured.
constexpr const wchar_t* kPageKeys[] = {kKeyAdPages, kKeyAboutPage, kKeyWebApp, kKeyServicePage};

// The data folder's value when it has the key, else the program folder's.
class LayeredIni {
 public:
  LayeredIni(std::wstring programFile, std::wstring dataFile)
      : programFile_(std::move(programFile)), dataFile_(std::move(dataFile)) {}

  std::wstring Get(const wchar_t* key) const {
    // A text no value can hold tells a missing key from an empty one.
    static constexpr wchar_t kAbsent[] = L"\x1" L"absent";
    std::wstring value = Read(dataFile_, key, kAbsent);
    return value == kAbsent ? Read(programFile_, key, L"") : value;
  }

 private:
  static std::wstring Read(const std::wstring& file, const wchar_t* key, const wchar_t* fallback) {
    if (file.empty()) return fallback;
    std::wstring buffer(kValueCapacity, L'\0');
    const DWORD length =
        GetPrivateProfileStringW(kServiceIniSection, key, fallback, buffer.data(), kValueCapacity, file.c_str());
    // Cut short it would be another value (another address): it is not taken at all.
    if (length > kLongestValue) {
      OutputDebugStringW(FormatW(kOverLongValue, key, file.c_str(), static_cast<unsigned long>(kLongestValue)).c_str());
      return L"";
    }
    buffer.resize(length);
    return buffer;
  }

  std::wstring programFile_;
  std::wstring dataFile_;
};

bool IsOn(const std::wstring& value) {
  try {
    return !value.empty() && std::stol(value) != 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::wstring> SplitList(const std::wstring& text) {
  std::vector<std::wstring> items;
  std::wstringstream stream(text);
  std::wstring item;
  while (std::getline(stream, item, L',')) {
    const size_t first = item.find_first_not_of(L" \t");
    if (first == std::wstring::npos) continue;
    items.push_back(item.substr(first, item.find_last_not_of(L" \t") - first + 1));
  }
  return items;
}

}  // namespace

std::wstring ServiceConfig::Address(const std::wstring& key) const {
  const auto found = addresses.find(key);
  return found == addresses.end() ? std::wstring() : found->second;
}

ServiceConfig LoadServiceConfig(const std::wstring& programFile, const std::wstring& dataFile) {
  const LayeredIni ini(programFile, dataFile);
  ServiceConfig config;
  for (const wchar_t* key : kAddressKeys) {
    const std::wstring value = ini.Get(key);
    if (value.empty()) continue;
    if (IsUsableServiceAddress(value)) config.addresses[key] = value;
    else OutputDebugStringW(FormatW(kUnusableAddress, key).c_str());
  }
  config.adEnabled = IsOn(ini.Get(kKeyAdEnabled));
  config.usageEnabled = IsOn(ini.Get(kKeyUsageEnabled));
  config.updateCheckEnabled = IsOn(ini.Get(kKeyUpdateCheckEnabled));
  config.crashReportEnabled = IsOn(ini.Get(kKeyCrashReportEnabled));
  config.userId = ini.Get(kKeyUserId);
  config.caFile = ini.Get(kKeyCaFile);
  for (const std::wstring& origin : SplitList(ini.Get(kKeyTrustedOrigins)))
    if (IsUsableServiceAddress(origin)) config.trustedOrigins.push_back(AddressOrigin(origin));
  if (config.trustedOrigins.empty()) {
    for (const wchar_t* key : kPageKeys) {
      const std::wstring origin = AddressOrigin(config.Address(key));
      if (origin.empty()) continue;
      if (std::find(config.trustedOrigins.begin(), config.trustedOrigins.end(), origin) == config.trustedOrigins.end())
        config.trustedOrigins.push_back(origin);
    }
  }
  config.localVersion = VersionDigits(kProgramVersion);
  return config;
}

ServiceConfig LoadInstalledServiceConfig() {
  return LoadServiceConfig(GetAppFolder() + L"/" + kServiceIniName, GetAppDataDir() + kServiceIniName);
}
