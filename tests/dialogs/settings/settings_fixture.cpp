#include "tests/dialogs/settings/settings_fixture.h"

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/paths/app_data_files.h"
#include "platform/win32/profile/profile.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/view_input.h"
#include "uikit/registry/CMgrDlgRecall.h"

using SOUI::SDlgOptionApp;

namespace {

constexpr int kShowMs = 20000;
constexpr int kGiveUpMs = 120000;

SDlgOptionApp* TopSettings() {
  return dynamic_cast<SDlgOptionApp*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

}  // namespace

void SettingsDialog::SetUp() {
  MainViewOnEngine::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  views_->realOptionApp = true;
}

bool SettingsDialog::WhileShown(const std::function<void()>& open, const Act& act) {
  bool shown = false;
  bool done = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    SDlgOptionApp* dlg = TopSettings();
    if (!dlg || !dlg->IsWindowVisible()) return;
    poll.stop();
    if (QTest::qWaitForWindowExposed(dlg->GetNativeWidget()->windowHandle(), kShowMs)) {
      shown = true;
      act(*dlg);
    }
    // The act may have ended the dialog already.
    if (TopSettings() == dlg) Click(*dlg, L"btn_close");
    done = true;
  });
  poll.start();
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [] {
    if (SDlgOptionApp* dlg = TopSettings()) dlg->EndDialog(100);
  });
  giveUp.start(kGiveUpMs);
  open();
  // An opener that only posts its command returns before the dialog shows.
  EXPECT_TRUE(VELMARIS_WAIT_FOR(done && !TopSettings(), kGiveUpMs));
  return shown;
}

void SettingsDialog::ClickOnPage(SDlgOptionApp& dlg, const wchar_t* pageButton, const wchar_t* control) {
  Click(dlg, pageButton);
  Click(dlg, control);
}

void SettingsDialog::Click(SDlgOptionApp& dlg, const wchar_t* control) {
  SOUI::SWindow* w = dlg.FindChildByName(control);
  ASSERT_NE(w, nullptr) << QString::fromWCharArray(control).toStdString();
  ClickControl(w);
}

int IndexOf(SOUI::SComboBoxEx* box, const std::wstring& text) {
  for (int i = 0; i < box->GetCount(); ++i)
    if (box->GetLBText(i) == text) return i;
  return -1;
}

std::string SettingsDialog::LastRecordedFile() {
  const auto& items = CBllMain::GetInstance()->fileList.GetItems();
  return items.empty() ? std::string() : QString::fromStdWString(items.front().path).toStdString();
}

std::wstring SettingsDialog::Stored(const wchar_t* section, const wchar_t* key) {
  wchar_t buffer[512] = {};
  GetPrivateProfileStringW(section, key, L"", buffer, std::size(buffer), GetSettingIniPath().c_str());
  return buffer;
}
