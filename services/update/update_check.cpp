#include "services/update/update_check.h"

#include <unistd.h>

#include "foundation/paths/path_folders.h"
#include "foundation/text/text_format.h"
#include "platform/win32/process/process.h"
#include "platform/win32/shell/handles.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/shell/last_error.h"
#include "app/paths/app_folders.h"
#include "services/client/IServiceClient.h"
#include "services/client/service_version.h"
#include "services/update/updater_arguments.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

constexpr wchar_t kTitle[] = L"提示";
constexpr wchar_t kNewVersion[] = L"检测到新版本，是否关闭软件并更新？";
constexpr wchar_t kUpdate[] = L"更新";
constexpr wchar_t kCancel[] = L"取消";
constexpr wchar_t kConfirm[] = L"确认";
constexpr wchar_t kCurrent[] = L"当前已是最新版！";
constexpr wchar_t kCheckFailed[] = L"检查更新失败，请稍后再试";
constexpr wchar_t kNoProgramPath[] = L"Error:无法获取本产品路径";
constexpr wchar_t kUpdaterFailed[] = L"Error:无法启动更新器,%d";
constexpr wchar_t kForceUpdateKey[] = L"ForceUpdate";
constexpr int kChoseUpdate = 1;

int Tell(HWND parent, const std::wstring& line, const std::wstring& ok, const std::wstring& no) {
  SOUI::SDlgTipChina box(kTitle, ok, no);
  box.AddLine(line);
  return box.DoModal(parent);
}

// Leading decimal digits, as the record's numbers are read; none give 0.
long LeadingNumber(const std::wstring& text) {
  long value = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9' || value > 1000000) break;
    value = value * 10 + (c - L'0');
  }
  return value;
}

bool StartUpdater(const std::wstring& programFolder, HWND owner, const std::wstring& base, IServiceClient& client) {
  const std::wstring productText = client.GetProductText();
  std::wstring appFile;
  if (!GetModuleFilePath(appFile)) {
    Tell(owner, kNoProgramPath, kConfirm, L"");
    return false;
  }
  const std::vector<std::wstring> arguments = UpdaterArguments(appFile, static_cast<long>(getpid()), base, productText);
  const std::wstring updater = programFolder + L"/" + kUpdaterProgram;
  // A program of our own: started as one, not opened as a document.
  STARTUPINFOW startup{sizeof(STARTUPINFOW), STARTF_USESHOWWINDOW, SW_SHOW, nullptr, nullptr, nullptr};
  PROCESS_INFORMATION process{};
  if (CreateProcessW(updater.c_str(), arguments, FALSE, 0, nullptr, &startup, &process)) {
    CloseHandle(process.hProcess);
    return true;
  }
  Tell(owner, FormatW(kUpdaterFailed, static_cast<int>(GetLastError())), kConfirm, L"");
  return false;
}

}  // namespace

bool CheckUpdateAndRunUpdaterIn(const std::wstring& programFolder, HWND owner, const std::wstring& base,
                                int tellWhenCurrent) {
  IServiceClient& client = *GetServiceClient();
  if (!client.IsUpdateCheckEnabled()) return false;
  const HWND top = CMgrDlgRecall::Instance()->GetTopHwnd();
  const std::wstring newest = client.GetLatestVersion();
  if (newest.empty()) {
    if (tellWhenCurrent == 1) Tell(top, kCheckFailed, kConfirm, L"");
    return false;
  }
  if (!IsNewerVersion(newest, client.GetLocalVersion())) {
    if (tellWhenCurrent == 1) Tell(top, kCurrent, kConfirm, L"");
    return false;
  }
  const bool forced = LeadingNumber(client.GetRecordValue(kForceUpdateKey)) > 0;
  const int answer = Tell(top, kNewVersion, kUpdate, forced ? L"" : kCancel);
  if (answer != kChoseUpdate && !forced) return false;
  return StartUpdater(programFolder, owner, base, client);
}

bool CheckUpdateAndRunUpdater(HWND owner, const std::wstring& base, int tellWhenCurrent) {
  return CheckUpdateAndRunUpdaterIn(GetAppFolder(), owner, base, tellWhenCurrent);
}

void CheckUpdateWhenFetched(HWND owner, const std::wstring& base, int tellWhenCurrent,
                            std::function<void(bool started)> done) {
  IServiceClient* client = GetServiceClient();
  if (!client->IsUpdateCheckEnabled()) {
    if (done) done(false);
    return;
  }
  client->RefreshVersionRecord([owner, base, tellWhenCurrent, done] {
    const bool started = CheckUpdateAndRunUpdater(owner, base, tellWhenCurrent);
    if (done) done(started);
  });
}
