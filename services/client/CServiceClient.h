#pragma once
// The service client of the program, driven by ServiceConfig: texts and addresses from the
// configuration, the version record fetched only while update checks are on, usage events
// delivered only while usage reports are on and an address for them is set.
//
// Threading: as IServiceClient. Close (or the destructor) on the user-interface thread, once the
// callers are done: it ends the workers, waiting for the usage worker at most two seconds.
#include <memory>

#include "services/client/IServiceClient.h"
#include "services/client/ServiceConfig.h"

class UsageEventQueue;
class VersionRecordFetch;

class CServiceClient : public IServiceClient {
 public:
  explicit CServiceClient(ServiceConfig config);
  ~CServiceClient() override;
  CServiceClient(const CServiceClient&) = delete;
  CServiceClient& operator=(const CServiceClient&) = delete;

  void Close();

  std::wstring GetProductText() override;
  std::wstring GetUserId() override;
  std::wstring GetMachineCode() override;
  std::wstring GetLatestVersion() override;
  std::wstring GetLocalVersion() override;
  std::wstring GetRecordValue(const std::wstring& key) override;
  std::wstring GetAboutPageUrl() override;
  std::wstring BuildPageUrl(const std::wstring& query, const std::wstring& path, const std::wstring& base) override;
  void OpenServicePage(const std::wstring& title, const std::wstring& source, int flag,
                       const std::wstring& base) override;
  bool IsUsageReportEnabled() override;
  void SendUsageEvent(const std::wstring& name, const std::wstring& json) override;

  std::wstring GetLogServerUrl() override;
  std::wstring GetWebAppUrl() override;
  std::wstring GetAdPagesUrl() override;
  std::wstring GetWebSiteUrl() override;
  std::wstring GetTutorialUrl() override;
  std::wstring GetFeedbackUrl() override;
  std::wstring GetHelpUrl() override;
  bool IsAdEnabled() override;
  bool IsUpdateCheckEnabled() override;
  bool IsCrashReportEnabled() override;
  std::wstring GetCaFile() override;
  std::vector<std::wstring> GetTrustedOrigins() override;
  void RefreshVersionRecord(std::function<void()> done) override;

 private:
  const ServiceConfig config_;
  const std::wstring machineCode_;
  std::unique_ptr<UsageEventQueue> usage_;
  std::unique_ptr<VersionRecordFetch> record_;
};
