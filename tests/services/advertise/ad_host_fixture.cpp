#include "tests/services/advertise/ad_host_fixture.h"

#include <filesystem>
#include <fstream>

#include "foundation/text/text_convert.h"
#include "platform/kit/res/SResProviderMgr.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/dialogs/message_box_responder.h"
#include "services/advertise/copy_data_script.h"
#include "services/client/service_address.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/platform/kit/memory_res_provider.h"

namespace ad_test {
namespace {

constexpr wchar_t kLayoutName[] = L"ad_host";
constexpr char kLayout[] =
    "<SOUI title=\"ad\" width=\"420\" height=\"60\"><root colorBkgnd=\"#FFFFFFFF\">"
    "<wkeWebkit name=\"ui_ad\" pos=\"10,5,-10,-5\"/></root></SOUI>";
constexpr char kNoteStatusFunction[] = "noteStatus";

void RegisterLayout() {
  static const bool registered = [] {
    kit_test::App()->TplRegisterFactory<SOUI::SWkeWebkit>();
    auto provider = std::make_shared<kit_test::MemoryResProvider>();
    provider->Add(L"LAYOUT", kLayoutName, kLayout);
    SOUI::SResProviderMgr::Current()->AddResProvider(provider);
    return true;
  }();
  (void)registered;
}

jsValue NoteStatus(jsExecState es, void* param) {
  static_cast<AdHost*>(param)->statuses.push_back(jsToStringW(es, jsArg(es, 0)));
  return jsUndefined();
}

}  // namespace

std::string ServeAdPage(const std::string& name, const std::string& script) {
  static const std::string folder = LocalHttpServer::Get().NewFolder();
  const std::string file = folder + "/" + name;
  std::ofstream(file, std::ios::binary) << "<html><body><script>function adStatus(s) { noteStatus(s); }\n"
                                        << script << "</script></body></html>";
  return LocalHttpServer::Get().PageUrl(file);
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::string ByUntrustedName(std::string url) { return url.replace(url.find("127.0.0.1"), 9, "localhost"); }

AdHost::~AdHost() {
  // The bridge goes before the window, as it does with its owner.
  bridge.reset();
  if (GetNativeWidget()) DestroyWindow();
}

SOUI::SWkeWebkit* AdHost::AdView() { return FindChildByName2<SOUI::SWkeWebkit>(L"ui_ad"); }

void AdHost::InitAdArea(const std::wstring& moduleName, const std::string& page) {
  bridge = std::make_unique<CBLLAdvertiseUI>(nullptr, moduleName);
  if (!bridge->IsActive()) {
    AdView()->SetVisible(FALSE, TRUE);
    return;
  }
  jsBindFunction(AdView()->GetWebView(), kNoteStatusFunction, &NoteStatus, this);
  bridge->SetWebView(AdView());
  bridge->SetOwnerWnd(m_hWnd);
  bridge->SetAdvertiseUI(this);
  bridge->BindJs();
  if (!page.empty()) Load(page);
}

void AdHost::Load(const std::string& page) { AdView()->SetAttribute(L"url", Utf8ToWideStr(page)); }

int AdHost::OnAdClick(CBLLAdvertiseUI* clicked) {
  ++clicks;
  clicked->SetUserId(GetServiceClient()->GetUserId());
  return 0;
}

BOOL AdHost::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                  DWORD msgMapId) {
  if (msg == WM_COPYDATA) {
    ++records;
    result = RunCopyDataScript(lParam, kCopyDataAdStatus, AdView()) ? TRUE : FALSE;
    return TRUE;
  }
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void AdvertiseTest::SetUp() {
  const std::string bin = LocalHttpServer::Get().NewFolder();
  openerLog = bin + "/opened";
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << openerLog
                                   << "'\nexit \"${VELMARIS_TEST_OPENER_EXIT:-0}\"\n";
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  path_ = getenv("PATH");
  setenv("PATH", (bin + ":" + path_).c_str(), 1);
  ServiceConfig config;
  config.userId = Utf8ToWideStr(kUserId);
  config.trustedOrigins = {AddressOrigin(Utf8ToWideStr(LocalHttpServer::Get().HttpUrl("/")))};
  client_ = std::make_unique<CServiceClient>(config);
  SetServiceClient(client_.get());
  handOff_ = std::make_unique<HandOffTarget>();
  SetMessageBoxResponder([this](const std::wstring& text, const std::wstring&, UINT) {
    boxes.push_back(text);
    return 1;
  });
  SetDebugOutputSink([this](const std::wstring& line) { debugLines.push_back(line); });
}

void AdvertiseTest::TearDown() {
  hosts_.clear();
  SetDebugOutputSink({});
  SetMessageBoxResponder({});
  handOff_.reset();
  SetServiceClient(nullptr);
  client_.reset();
  setenv("PATH", path_.c_str(), 1);
}

AdHost* AdvertiseTest::OpenHost(const std::wstring& moduleName, const std::string& page) {
  RegisterLayout();
  auto host = std::make_unique<AdHost>(std::wstring(L"LAYOUT:") + kLayoutName);
  if (!host->Create(nullptr, 100, 100)) return nullptr;
  host->ShowWindow(SW_SHOWNOACTIVATE);
  host->UpdateLayout();
  host->InitAdArea(moduleName, page);
  hosts_.push_back(std::move(host));
  return hosts_.back().get();
}

}  // namespace ad_test
