#pragma once
// The client's configuration: "service.ini" in the program folder, each key of it replaced by the
// same key of a "service.ini" in the data folder. Addresses that are not usable
// (IsUsableServiceAddress) are dropped with a debug line; switches are off unless set to a
// non-zero number. The shipped file names no address, so nothing is contacted.
//
// Threading: plain values once loaded; copies may be used on any thread.
#include <map>
#include <string>
#include <vector>

inline constexpr wchar_t kServiceIniName[] = L"service.ini";
inline constexpr wchar_t kServiceIniSection[] = L"service";

// Keys of the file.
inline constexpr wchar_t kKeyLogServer[] = L"log_server";
inline constexpr wchar_t kKeyWebApp[] = L"web_app";
inline constexpr wchar_t kKeyAdPages[] = L"ad_pages";
inline constexpr wchar_t kKeyServicePage[] = L"service_page";
inline constexpr wchar_t kKeyAboutPage[] = L"about_page";
inline constexpr wchar_t kKeyWebSite[] = L"web_site";
inline constexpr wchar_t kKeyTutorial[] = L"jcurl";
inline constexpr wchar_t kKeyFeedback[] = L"squrl";
inline constexpr wchar_t kKeyHelp[] = L"help_url";
inline constexpr wchar_t kKeyVersionRecord[] = L"version_url";
inline constexpr wchar_t kKeyUsage[] = L"usage_url";
inline constexpr wchar_t kKeyAdEnabled[] = L"ad_enabled";
inline constexpr wchar_t kKeyUsageEnabled[] = L"usage_enabled";
inline constexpr wchar_t kKeyUpdateCheckEnabled[] = L"update_check_enabled";
inline constexpr wchar_t kKeyCrashReportEnabled[] = L"crash_report_enabled";
inline constexpr wchar_t kKeyUserId[] = L"user_id";
inline constexpr wchar_t kKeyCaFile[] = L"ca_file";
inline constexpr wchar_t kKeyTrustedOrigins[] = L"trusted_origins";

struct ServiceConfig {
  // Usable addresses by key; a key without a usable address is absent.
  std::map<std::wstring, std::wstring> addresses;
  bool adEnabled = false;
  bool usageEnabled = false;
  bool updateCheckEnabled = false;
  bool crashReportEnabled = false;
  std::wstring userId;
  std::wstring caFile;
  // Configured ones, else the origins of the pages the web views load (ad pages, about page, web
  // application, service page).
  std::vector<std::wstring> trustedOrigins;
  // The running program's version; tests may stand in another.
  std::wstring localVersion;

  std::wstring Address(const std::wstring& key) const;
};

// Missing files count as empty ones.
ServiceConfig LoadServiceConfig(const std::wstring& programFile, const std::wstring& dataFile);
// The two files at their places: the program folder's and the data folder's.
ServiceConfig LoadInstalledServiceConfig();
