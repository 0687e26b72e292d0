#include "tests/uikit/controls/webkit/web_host_fixture.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/bound_child.h"
#include "tests/support/qt_eventually.h"
#include "tests/platform/kit/memory_res_provider.h"

namespace web_test {
namespace {

kit_test::MemoryResProvider& Layouts() {
  static std::shared_ptr<kit_test::MemoryResProvider> provider = [] {
    auto made = std::make_shared<kit_test::MemoryResProvider>();
    SOUI::SResProviderMgr::Current()->AddResProvider(made);
    return made;
  }();
  return *provider;
}

}  // namespace

std::wstring ProfileFolder() {
  static const std::wstring folder = []() -> std::wstring {
    if (const char* given = getenv(kProfileVariable)) return std::filesystem::path(given).wstring();
    char path[] = "/tmp/velmaris-webview-XXXXXX";
    const char* made = mkdtemp(path);
    return std::filesystem::path(made ? made : "/tmp").wstring() + L"/cookie";
  }();
  return folder;
}

void RemoveMadeProfileFolder() {
  if (getenv(kProfileVariable)) return;
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(ProfileFolder()).parent_path(), error);
}

BOOL WebHost::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                   DWORD msgMapId) {
  if (msg == WM_WEBDLG_RELAYOUT) notes.push_back("relayout " + std::to_string(static_cast<int>(wParam)));
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL WebHost::_HandleEvent(SOUI::EventArgs* evt) {
  if (evt->GetEventID() == SOUI::EventWkeNotify::EventID) {
    auto* notify = static_cast<SOUI::EventWkeNotify*>(evt);
    notes.push_back("code " + std::to_string(notify->code));
    if (notify->code == SOUI::SWkeWebkit::kUrlChanged) lastUrl = notify->text;
  }
  return FALSE;
}

std::vector<std::string> WebHost::Outcomes() const {
  std::vector<std::string> outcomes;
  for (const std::string& note : notes)
    if (note != "code 3" && note != "code 5") outcomes.push_back(note);
  return outcomes;
}

bool WebHost::Has(const std::string& note) const {
  return std::find(notes.begin(), notes.end(), note) != notes.end();
}

std::string ServePage(const std::string& name, const std::string& html) {
  static const std::string folder = LocalHttpServer::Get().NewFolder();
  const std::string file = folder + "/" + name;
  std::ofstream(file, std::ios::binary) << html;
  return LocalHttpServer::Get().PageUrl(file);
}

std::wstring Fragment(const std::wstring& url) {
  return QUrl::fromPercentEncoding(QUrl(QString::fromStdWString(url)).fragment(QUrl::FullyEncoded).toUtf8())
      .toStdWString();
}

int PageRequests(const std::string& name) {
  const std::string log = LocalHttpServer::Get().RequestLog();
  const std::string wanted = "/" + name + "\n";
  int count = 0;
  for (size_t at = log.find(wanted); at != std::string::npos; at = log.find(wanted, at + 1)) ++count;
  return count;
}

QPoint OnScreen(WebHost* host, SOUI::SWkeWebkit* web, int x, int y) {
  const SOUI::CRect control = web->GetWindowRect();
  return host->GetNativeWidget()->mapToGlobal(QPoint(control.left + x, control.top + y));
}

int LoadPageWithoutEngine(const char* page) {
  std::unique_ptr<WebHost> host = MakeHost(L"url=\"" + Utf8ToWideStr(page) + L"\"", 100,
                                           SOUI::CRect(0, 0, 100, 100), false, SOUI::CSize(100, 100));
  if (!host || !VELMARIS_WAIT_FOR(host->Has("relayout -9999"), 60000)) return 1;
  const bool failed = host->Outcomes() == std::vector<std::string>{"code 2", "relayout -9999"};
  host->DestroyWindow();
  return failed ? 0 : 1;
}

int RunThisProgram(const std::vector<std::string>& variables) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string variable(*e);
    const std::string name = variable.substr(0, variable.find('=') + 1);
    bool replaced = false;
    for (const std::string& given : variables) replaced = replaced || given.rfind(name, 0) == 0;
    if (!replaced) env.push_back(variable);
  }
  env.insert(env.end(), variables.begin(), variables.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  char* argv[] = {self.data(), nullptr};
  const pid_t pid = SpawnBoundChild(argv, envp.data());
  int status = -1;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WebViewTest::SetUp() {
  SOUI::SWkeWebkit::SetLoadTimeLimit(31000);
}

void WebViewTest::TearDown() {
  for (auto& host : hosts)
    if (host->GetNativeWidget()) host->DestroyWindow();
  hosts.clear();
}

std::unique_ptr<WebHost> MakeHostOf(const std::wstring& children, int scale, bool translucent, SOUI::CSize hostSize) {
  static int layouts = 0;
  kit_test::App()->TplRegisterFactory<SOUI::SWkeWebkit>();
  const std::wstring name = L"web_host_" + std::to_wstring(++layouts);
  const std::wstring xml =
      FormatW(L"<SOUI title=\"web\" width=\"%d\" height=\"%d\" translucent=\"%d\"><root colorBkgnd=\"#00FF00FF\">"
              L"%ls</root></SOUI>",
              hostSize.cx, hostSize.cy, translucent ? 1 : 0, children.c_str());
  Layouts().Add(L"LAYOUT", name, QByteArray::fromStdString(WideToUtf8Str(xml)));
  auto host = std::make_unique<WebHost>(L"LAYOUT:" + name);
  if (!host->Create(nullptr, 100, 100)) return nullptr;
  if (scale != 100) host->SetScale(scale);
  host->ShowWindow(SW_SHOWNOACTIVATE);
  host->UpdateLayout();
  return host;
}

std::wstring WebControlXml(const std::wstring& controlAttributes, SOUI::CRect place) {
  return FormatW(L"<wkeWebkit name=\"web\" pos=\"%d,%d,@%d,@%d\" %ls/>", place.left, place.top, place.Width(),
                 place.Height(), controlAttributes.c_str());
}

std::unique_ptr<WebHost> MakeHost(const std::wstring& controlAttributes, int scale, SOUI::CRect place,
                                  bool translucent, SOUI::CSize hostSize) {
  return MakeHostOf(WebControlXml(controlAttributes, place), scale, translucent, hostSize);
}

WebHost* WebViewTest::Open(const std::wstring& controlAttributes, int scale, SOUI::CRect place, bool translucent,
                           SOUI::CSize hostSize) {
  std::unique_ptr<WebHost> host = MakeHost(controlAttributes, scale, place, translucent, hostSize);
  if (!host) return nullptr;
  hosts.push_back(std::move(host));
  return hosts.back().get();
}

WebHost* WebViewTest::OpenEmpty(SOUI::CSize hostSize) {
  std::unique_ptr<WebHost> host = MakeHostOf(L"", 100, true, hostSize);
  if (!host) return nullptr;
  hosts.push_back(std::move(host));
  return hosts.back().get();
}

SOUI::SWkeWebkit* WebViewTest::Web(WebHost* host) const {
  return host->FindChildByName2<SOUI::SWkeWebkit>(L"web");
}

}  // namespace web_test
