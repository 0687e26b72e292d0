#include "tests/services/webdlg/web_dialog_fixture.h"

#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "foundation/text/text_convert.h"
#include "platform/kit/controls/anim/SAnimateImgWnd.h"
#include "services/webdlg/wke_dlg_sizes.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/ui/when_shown.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/webkit/SWkeWebkit.h"
#include "velmaris_named_id_table/named_ids.h"

namespace fs = std::filesystem;

namespace webdlg_test {
namespace {

constexpr int kGiveUpMs = 60000;
constexpr char kOpenedLog[] = "opened";

}  // namespace

std::string ServePage(const std::string& name, const std::string& html) {
  static const std::string folder = LocalHttpServer::Get().NewFolder();
  const std::string file = folder + "/" + name;
  std::ofstream(file, std::ios::binary) << html;
  return LocalHttpServer::Get().PageUrl(file);
}

std::string OriginOf(const std::string& url) { return url.substr(0, url.find('/', std::string("http://").size())); }

std::string OnOtherOrigin(std::string url) {
  const std::string loopback = "127.0.0.1";
  return url.replace(url.find(loopback), loopback.size(), "localhost");
}

std::string RefusedAddress() {
  // A port the system just gave out and took back: nothing listens there.
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/about.html";
}

void WebDialogTest::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  SOUI::SApplication* app = uikit_test::App();
  app->TplRegisterFactory<SOUI::SWkeWebkit>();
  app->TplRegisterFactory<SOUI::SGifPlayer>();
  setup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  SOUI::SWkeWebkit::SetLoadTimeLimit(31000);

  char folder[] = "/tmp/velmaris-webdlg-opener-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  openerFolder_ = folder;
  const fs::path opener = fs::path(folder) / "xdg-open";
  std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << (fs::path(folder) / kOpenedLog).string()
                        << "'\n";
  fs::permissions(opener, fs::perms::owner_all);
  path_ = getenv("PATH");
  setenv("PATH", (openerFolder_ + ":" + path_).c_str(), 1);

  parent_ = std::make_unique<SOUI::SDlgBaseWnd>(L"LAYOUT:plain_host");
  ASSERT_NE(parent_->Create(nullptr, 300, 200, 800, 600), nullptr);
  parent_->ShowWindow(SW_SHOWNOACTIVATE);
}

void WebDialogTest::TearDown() {
  if (parent_ && ::IsWindow(parent_->m_hWnd)) parent_->DestroyWindow();
  SetServiceClient(nullptr);
  client_.reset();
  if (setup_) TearDownUiResources(std::move(setup_));
  if (!path_.empty()) setenv("PATH", path_.c_str(), 1);
  if (!openerFolder_.empty()) fs::remove_all(openerFolder_);
}

void WebDialogTest::UseServices(const std::string& aboutPage, const std::string& usage, bool usageOn) {
  ServiceConfig config;
  if (!aboutPage.empty()) config.addresses[kKeyAboutPage] = Utf8ToWideStr(aboutPage);
  config.addresses[kKeyWebApp] = Utf8ToWideStr(kWebApp);
  if (!usage.empty()) {
    config.usageEnabled = usageOn;
    config.addresses[kKeyUsage] = Utf8ToWideStr(LocalHttpServer::Get().HttpUrl("/collect/" + usage));
  }
  config.trustedOrigins.push_back(Utf8ToWideStr(OriginOf(LocalHttpServer::Get().HttpUrl("/"))));
  SetServiceClient(nullptr);
  client_ = std::make_unique<CServiceClient>(config);
  SetServiceClient(client_.get());
}

std::vector<std::string> WebDialogTest::Opened() const {
  std::ifstream in(fs::path(openerFolder_) / kOpenedLog);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

SOUI::INT_PTR WebDialogTest::Run(NotingDialog& dlg, const Script& script) {
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&dlg] { dlg.EndDialog(100); });
  giveUp.start(kGiveUpMs);
  ui_test::WhenShown(dlg, [&] {
    XTestInput input;
    script(dlg, input);
  });
  return dlg.DoModal(parent_->m_hWnd);
}

QPoint CentreOf(SOUI::SHostWnd& dlg, SOUI::SWindow* control) {
  if (!control) return {};
  const SOUI::CRect rc = control->GetWindowRect();
  return dlg.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

QPoint OnPage(SOUI::SHostWnd& dlg, int x, int y) {
  const SOUI::CRect rc = WebView(dlg)->GetWindowRect();
  return dlg.GetNativeWidget()->mapToGlobal(QPoint(rc.left + x, rc.top + y));
}

SOUI::SWindow* ErrorPage(SOUI::SHostWnd& dlg) { return dlg.FindChildByName(L"wnd_error"); }

void PostPageCode(SOUI::SHostWnd& dlg, int code) {
  PostMessageW(dlg.m_hWnd, WM_WKEDLG_PAGE_CODE, static_cast<WPARAM>(static_cast<LONG_PTR>(code)), 0);
}

SOUI::SWkeWebkit* WebView(SOUI::SHostWnd& dlg) { return dlg.FindChildByName2<SOUI::SWkeWebkit>(L"wke_test"); }

SOUI::CSize WindowSizeFor(SOUI::SHostWnd& dlg, SIZE frame) {
  const SOUI::CRect outer = dlg.GetRoot()->GetWindowRect();
  const SOUI::CRect inner = dlg.GetRoot()->GetClientRect();
  const SIZE scaled = ScaleWkeDlgSize(frame, dlg.GetScale());
  return SOUI::CSize(scaled.cx + outer.Width() - inner.Width(), scaled.cy + outer.Height() - inner.Height());
}

}  // namespace webdlg_test
