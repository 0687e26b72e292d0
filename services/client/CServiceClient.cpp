#include "services/client/CServiceClient.h"

#include "foundation/text/text_convert.h"
#include "foundation/text/url_codec.h"
#include "platform/win32/process/shell_execute.h"
#include "platform/win32/process/show_commands.h"
#include "services/client/UsageEventQueue.h"
#include "services/client/VersionRecordFetch.h"
#include "services/client/machine_code.h"
#include "services/client/service_address.h"
#include "services/client/service_version.h"

namespace {
constexpr wchar_t kSourceParameter[] = L"source=";
constexpr wchar_t kVersionKey[] = L"version";
}  // namespace

CServiceClient::CServiceClient(ServiceConfig config) : config_(std::move(config)), machineCode_(ReadMachineCode()) {
  const std::string caFile = WideToUtf8Str(config_.caFile);
  const std::wstring usageUrl = config_.Address(kKeyUsage);
  if (config_.usageEnabled && !usageUrl.empty())
    usage_ = std::make_unique<UsageEventQueue>(WideToUtf8Str(usageUrl), caFile);
  const std::wstring recordUrl = config_.Address(kKeyVersionRecord);
  if (config_.updateCheckEnabled && !recordUrl.empty())
    record_ = std::make_unique<VersionRecordFetch>(WideToUtf8Str(recordUrl), caFile);
}

CServiceClient::~CServiceClient() { Close(); }

void CServiceClient::Close() {
  if (usage_) usage_->Close();
  if (record_) record_->Close();
}

std::wstring CServiceClient::GetProductText() {
  return std::wstring(kProductName) + L" " + kProgramVersion;
}

std::wstring CServiceClient::GetUserId() { return config_.userId; }
std::wstring CServiceClient::GetMachineCode() { return machineCode_; }
std::wstring CServiceClient::GetLatestVersion() { return GetRecordValue(kVersionKey); }
std::wstring CServiceClient::GetLocalVersion() { return config_.localVersion; }

std::wstring CServiceClient::GetRecordValue(const std::wstring& key) {
  return record_ ? Utf8ToWideStr(record_->Value(WideToUtf8Str(key))) : std::wstring();
}

std::wstring CServiceClient::GetAboutPageUrl() { return config_.Address(kKeyAboutPage); }

std::wstring CServiceClient::BuildPageUrl(const std::wstring& query, const std::wstring& path,
                                          const std::wstring& base) {
  if (!IsUsableServiceAddress(base)) return {};
  return JoinAddressPath(base, path) + Utf8ToWideStr(UrlEncode(WideToUtf8Str(query), false));
}

void CServiceClient::OpenServicePage(const std::wstring&, const std::wstring& source, int,
                                     const std::wstring& base) {
  const std::wstring page = IsUsableServiceAddress(base) ? base : config_.Address(kKeyServicePage);
  if (!IsWebAddress(page)) return;
  const wchar_t joint = page.find(L'?') == std::wstring::npos ? L'?' : L'&';
  const std::wstring url = page + joint + kSourceParameter + Utf8ToWideStr(UrlEncode(WideToUtf8Str(source), false));
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_DEFAULT, nullptr, L"open", url.c_str(), nullptr,
                         nullptr, SW_SHOWNORMAL, nullptr, nullptr};
  ShellExecuteExW(&info);
}

bool CServiceClient::IsUsageReportEnabled() { return usage_ != nullptr; }

void CServiceClient::SendUsageEvent(const std::wstring& name, const std::wstring& json) {
  if (usage_) usage_->Send(WideToUtf8Str(name), WideToUtf8Str(json));
}

std::wstring CServiceClient::GetLogServerUrl() { return config_.Address(kKeyLogServer); }
std::wstring CServiceClient::GetWebAppUrl() { return config_.Address(kKeyWebApp); }
std::wstring CServiceClient::GetAdPagesUrl() { return config_.Address(kKeyAdPages); }
std::wstring CServiceClient::GetWebSiteUrl() { return config_.Address(kKeyWebSite); }
std::wstring CServiceClient::GetTutorialUrl() { return config_.Address(kKeyTutorial); }
std::wstring CServiceClient::GetFeedbackUrl() { return config_.Address(kKeyFeedback); }
std::wstring CServiceClient::GetHelpUrl() { return config_.Address(kKeyHelp); }
bool CServiceClient::IsAdEnabled() { return config_.adEnabled; }
bool CServiceClient::IsUpdateCheckEnabled() { return config_.updateCheckEnabled; }
bool CServiceClient::IsCrashReportEnabled() { return config_.crashReportEnabled; }
std::wstring CServiceClient::GetCaFile() { return config_.caFile; }
std::vector<std::wstring> CServiceClient::GetTrustedOrigins() { return config_.trustedOrigins; }

void CServiceClient::RefreshVersionRecord(std::function<void()> done) {
  if (record_) record_->Refresh(std::move(done));
  else if (done) done();
}
