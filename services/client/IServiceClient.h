#pragma once
// The program's client of its maker's web services: the texts and addresses of those services,
// the version record of the newest release and the delivery of usage events. Nothing here reports
// a failure: an address that is not configured is an empty text and callers do without it.
//
// Threading: the getters may be called from any thread. SendUsageEvent only queues and returns.
// RefreshVersionRecord is called on the user-interface thread and calls back there.
#include <functional>
#include <string>
#include <vector>

class IServiceClient {
 public:
  virtual ~IServiceClient() = default;

  // The product name with the program's version, as the crash report sends it.
  virtual std::wstring GetProductText() = 0;
  // Possibly empty; never written to any log.
  virtual std::wstring GetUserId() = 0;
  // A digest of the machine's id that names this machine to this program only.
  virtual std::wstring GetMachineCode() = 0;
  // "version" of the last fetched version record; empty without one.
  virtual std::wstring GetLatestVersion() = 0;
  // The running program's version in the record's digit form.
  virtual std::wstring GetLocalVersion() = 0;
  // A member of the last fetched version record as text; empty when absent.
  virtual std::wstring GetRecordValue(const std::wstring& key) = 0;
  virtual std::wstring GetAboutPageUrl() = 0;
  // The path under the base (one '/' between them) and the query percent-encoded; empty when the
  // base is not a usable address.
  virtual std::wstring BuildPageUrl(const std::wstring& query, const std::wstring& path, const std::wstring& base) = 0;
  // Opens the service page in the desktop's browser, telling it where the user came from
  // ("pc_button" or "pc_menu"). The base given replaces the configured service page when usable.
  virtual void OpenServicePage(const std::wstring& title, const std::wstring& source, int flag,
                               const std::wstring& base) = 0;
  virtual bool IsUsageReportEnabled() = 0;
  // Queued for delivery; dropped when usage reports are off.
  virtual void SendUsageEvent(const std::wstring& name, const std::wstring& json) = 0;

  // The configured addresses; each empty when not configured or not usable.
  virtual std::wstring GetLogServerUrl() = 0;
  virtual std::wstring GetWebAppUrl() = 0;
  virtual std::wstring GetAdPagesUrl() = 0;
  virtual std::wstring GetWebSiteUrl() = 0;
  virtual std::wstring GetTutorialUrl() = 0;
  virtual std::wstring GetFeedbackUrl() = 0;
  virtual std::wstring GetHelpUrl() = 0;
  virtual bool IsAdEnabled() = 0;
  virtual bool IsUpdateCheckEnabled() = 0;
  virtual bool IsCrashReportEnabled() = 0;
  // A CA file trusted besides the system's; empty for the system's alone.
  virtual std::wstring GetCaFile() = 0;
  // "scheme://host[:port]" of every origin whose pages may call the program.
  virtual std::vector<std::wstring> GetTrustedOrigins() = 0;

  // Fetches the version record on a worker, then calls `done` on the user-interface thread. With
  // update checks off nothing is fetched and `done` runs at once.
  virtual void RefreshVersionRecord(std::function<void()> done) = 0;
};

// The client installed at start-up; before that (and after it is removed) one that has no
// address and sends nothing. `client` is not owned.
void SetServiceClient(IServiceClient* client);
IServiceClient* GetServiceClient();
