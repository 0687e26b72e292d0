#pragma once
// Web dialogs on the test X server with the program's resources: a service client configured by
// the test (pages of the local test server, its origin trusted), a desktop opener that writes
// down what it is given (first on PATH), a parent window, and the dialog run modally while a
// script acts on it once shown. The dialog notes every end it is asked for.
#include <gtest/gtest.h>

#include <QPoint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/client/CServiceClient.h"
#include "services/webdlg/SDlgWke.h"
#include "tests/support/XTestInput.h"
#include "tests/uikit/scoped_def_unit.h"
#include "uikit/host/SDlgBaseWnd.h"
#include "uikit/resources/ui_resources_setup.h"

namespace webdlg_test {

// Generous: pages load in a browser's processes on a loaded machine.
inline constexpr int kPageMs = 60000;
// A kind with no page of its own: it shows the address SetUrl gave.
inline constexpr WkeDlgKind kOtherKind = 7;
// The web application's address the client is given: where "联系客服" leads.
inline constexpr char kWebApp[] = "https://service.example/help";

class NotingDialog : public SOUI::SDlgWke {
 public:
  void EndDialog(SOUI::INT_PTR code) override {
    ends.push_back(code);
    SDlgWke::EndDialog(code);
  }
  std::vector<SOUI::INT_PTR> ends;
};

// Writes a page into the test server's folder and answers its address.
std::string ServePage(const std::string& name, const std::string& html);
// "http://host:port" of an address.
std::string OriginOf(const std::string& url);
// The same address by another name of the same server: another origin.
std::string OnOtherOrigin(std::string url);
// An address of this machine where nothing listens.
std::string RefusedAddress();

class WebDialogTest : public ::testing::Test {
 public:
  using Script = std::function<void(NotingDialog&, XTestInput&)>;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Installs a client with this about page whose trusted origin is the test server's; usage
  // events would go to the server's collection `usage` (when not empty), reports on or off.
  void UseServices(const std::string& aboutPage, const std::string& usage = "", bool usageOn = true);
  // The addresses the desktop's opener was given so far.
  std::vector<std::string> Opened() const;
  // DoModal over the parent window; 100 when nothing ended it in time.
  SOUI::INT_PTR Run(NotingDialog& dlg, const Script& script);

  SOUI::SDlgBaseWnd* Parent() const { return parent_.get(); }

 private:
  // Lengths in the program's unit, so windows follow their screen's DPI.
  uikit_test::ScopedDefUnit unit_{SOUI::SLayoutSize::dp};
  std::unique_ptr<UiResourceSetup> setup_;
  std::unique_ptr<CServiceClient> client_;
  std::unique_ptr<SOUI::SDlgBaseWnd> parent_;
  std::string openerFolder_;
  std::string path_;
};

// Screen positions of a dialog's parts.
QPoint CentreOf(SOUI::SHostWnd& dlg, SOUI::SWindow* control);
// A point of the dialog's web view, from its top-left corner.
QPoint OnPage(SOUI::SHostWnd& dlg, int x, int y);
SOUI::SWindow* ErrorPage(SOUI::SHostWnd& dlg);
// What a page function posts.
void PostPageCode(SOUI::SHostWnd& dlg, int code);
SOUI::SWkeWebkit* WebView(SOUI::SHostWnd& dlg);
// The window's size with the frame at `frame` design pixels, at the dialog's scale.
SOUI::CSize WindowSizeFor(SOUI::SHostWnd& dlg, SIZE frame);

}  // namespace webdlg_test
