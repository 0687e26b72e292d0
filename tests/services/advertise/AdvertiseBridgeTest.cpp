// The bridge between an ad page and the advertisement module, with a module that notes its calls
// and reports what the test chooses from its own thread: clicks of trusted pages reach it in
// order, its statuses reach the page's adStatus exactly and in order through the owner window,
// nothing reaches a bridge that has no owner yet or is gone, and without a module the owner runs on.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/process/CopyDataCmd.h"
#include "platform/win32/process/window_functions.h"
#include "tests/services/advertise/ad_host_fixture.h"
#include "tests/support/qt_eventually.h"

using namespace ad_test;

namespace {

constexpr wchar_t kRecordingModule[] = L"recording_adv.dll";
constexpr char kRecordingModuleFile[] = "recording_adv.so";
constexpr int kPageMs = 60000;

std::string RecordingModulePath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / kRecordingModuleFile).string();
}

bool RecordingModuleLoaded() {
  void* module = dlopen(RecordingModulePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (module) dlclose(module);
  return module != nullptr;
}

// An export of the loaded recording module; the loader's reference keeps it valid.
template <class Fn>
Fn Hook(const char* name) {
  void* module = dlopen(RecordingModulePath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!module) return nullptr;
  Fn fn = reinterpret_cast<Fn>(dlsym(module, name));
  dlclose(module);
  return fn;
}

std::vector<std::wstring> ModuleCalls() {
  std::vector<std::wstring> calls;
  Hook<void (*)(std::vector<std::wstring>*)>("recordingAdvCalls")(&calls);
  return calls;
}

void Report(const std::vector<std::wstring>& statuses, bool repeat = false) {
  Hook<void (*)(const std::vector<std::wstring>*, bool)>("recordingAdvReport")(&statuses, repeat);
}

void WaitForReports() { Hook<void (*)()>("recordingAdvWaitForReports")(); }

std::vector<std::wstring> Tail(const std::vector<std::wstring>& all, size_t from) {
  return from < all.size() ? std::vector<std::wstring>(all.begin() + from, all.end()) : std::vector<std::wstring>{};
}

TEST_F(AdvertiseTest, TrustedClicksReachTheModuleAndItsStatusesReachThePageExactly) {
  const std::string page = ServeAdPage(
      "clicks.html", "adClick('https://ads.example/item?id=1&x=2', 'a', 'b'); adClick(); noteStatus('clicked');");
  AdHost* host = OpenHost(kRecordingModule, page);
  ASSERT_TRUE(host && host->bridge->IsActive());
  ASSERT_EVENTUALLY_WITHIN(!host->statuses.empty(), kPageMs);
  EXPECT_EQ(host->statuses, std::vector<std::wstring>{L"clicked"});
  EXPECT_EQ(host->clicks, 2);
  EXPECT_EQ(ModuleCalls(), (std::vector<std::wstring>{L"SetUserId user-7", L"OpenAd https://ads.example/item?id=1&x=2|a|b",
                                                      L"SetUserId user-7"}));

  const std::vector<std::wstring> statuses = {
      L"first", L"it's \"quoted\", back\\slash\nnext line </script><script>noteStatus('broke out')</script>",
      L"separators \u2028 and \u2029, tab\t, bell\a", L"中文 ✓", L""};
  Report(statuses);
  ASSERT_EVENTUALLY_WITHIN(host->statuses.size() == 1 + statuses.size(), kPageMs);
  EXPECT_EQ(Tail(host->statuses, 1), statuses);

  // Records the owner does not run: a byte short or long, or the caption bar's code.
  struct BadRecord {
    DWORD size;
    int code;
  };
  const BadRecord bad[] = {{sizeof(CopyDataCmd) - 1, 20002}, {sizeof(CopyDataCmd) + 1, 20002},
                           {sizeof(CopyDataCmd), 20000}};
  for (const BadRecord& b : bad) {
    CopyDataCmd record;
    record.code = b.code;
    record.script = L"noteStatus('ran')";
    COPYDATASTRUCT data{0, b.size, &record};
    EXPECT_EQ(SendMessageW(host->m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0) << b.size << " " << b.code;
  }
  CopyDataCmd good;
  good.code = 20002;
  good.script = L"noteStatus('good')";
  COPYDATASTRUCT data{0, sizeof(CopyDataCmd), &good};
  EXPECT_EQ(SendMessageW(host->m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
  ASSERT_EVENTUALLY_WITHIN(host->statuses.back() == L"good", kPageMs);
  EXPECT_EQ(host->statuses.size(), 2 + statuses.size()) << "no bad record ran";

  // The same page by a name the service client does not trust: its clicks reach nothing.
  const size_t before = host->statuses.size();
  host->Load(ByUntrustedName(ServeAdPage("untrusted.html", "adClick('https://ads.example/x', 'a', 'b'); noteStatus('done');")));
  ASSERT_EVENTUALLY_WITHIN(host->statuses.size() > before, kPageMs);
  EXPECT_EQ(host->statuses.back(), L"done");
  EXPECT_EQ(host->clicks, 2);
  EXPECT_EQ(ModuleCalls().size(), 3u);
}

TEST_F(AdvertiseTest, StatusesWithoutAnOwnerOrAfterTheBridgeWentReachNobody) {
  AdHost* host = OpenHost(kRecordingModule);
  ASSERT_TRUE(host);
  // A bridge of its own that has no owner window yet.
  host->bridge.reset();
  host->bridge = std::make_unique<CBLLAdvertiseUI>(host->AdView(), kRecordingModule);
  Report({L"before the owner"});
  WaitForReports();
  host->bridge->SetOwnerWnd(host->m_hWnd);
  Report({L"with the owner"});
  ASSERT_EVENTUALLY(host->records == 1);

  bool callbackSetAtRelease = true;
  Hook<void (*)(bool*)>("recordingAdvWatchRelease")(&callbackSetAtRelease);
  Report({L"tick"}, true);
  ASSERT_EVENTUALLY(host->records > 5);
  host->bridge.reset();
  const int seen = host->records;
  PumpFor(200);
  EXPECT_EQ(host->records, seen) << "a status arrived after the bridge went";
  EXPECT_FALSE(callbackSetAtRelease) << "the module could still call the bridge";
  EXPECT_FALSE(RecordingModuleLoaded());
}

TEST_F(AdvertiseTest, WithoutTheModuleTheOwnerRunsOnWithItsAdViewHiddenAndNoBox) {
  AdHost* host = OpenHost(L"missing_adv.dll");
  ASSERT_TRUE(host);
  EXPECT_FALSE(host->bridge->IsActive());
  EXPECT_FALSE(host->bridge->BindJs());
  EXPECT_FALSE(host->AdView()->IsVisible());
  EXPECT_TRUE(IsWindow(host->m_hWnd));
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(std::any_of(debugLines.begin(), debugLines.end(),
                          [](const std::wstring& line) { return line.find(L"missing_adv.dll") != std::wstring::npos; }));
}

}  // namespace
