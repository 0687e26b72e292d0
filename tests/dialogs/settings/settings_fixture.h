#pragma once
// The settings dialog as the running program opens it: the controller's ShowSettings over the
// program's real views and main window on the engine, the dialog driven through XTest while it
// runs, and "setting.ini" read back once it closed.
#include <functional>
#include <string>

#include "dialogs/settings/SDlgOptionApp.h"
#include "tests/support/XTestInput.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

// The index of the box's item of that text; -1 when there is none.
int IndexOf(SOUI::SComboBoxEx* box, const std::wstring& text);

class SettingsDialog : public MainViewOnEngine {
 public:
  using Act = std::function<void(SOUI::SDlgOptionApp&)>;
  // How long a recording may take to start or to be announced as written.
  static constexpr int kWaitMs = 30000;

  void SetUp() override;

  // Runs `act` once the dialog opened by `open` is on the screen, then closes it with its close
  // button (unless `act` ended it). False when no dialog showed.
  bool WhileShown(const std::function<void()>& open, const Act& act);
  // The same through CBllMain::ShowSettings.
  bool RunSettings(const Act& act) {
    return WhileShown([] { CBllMain::GetInstance()->ShowSettings(); }, act);
  }
  // Scrolls to the page of `pageButton` and clicks the control.
  static void ClickOnPage(SOUI::SDlgOptionApp& dlg, const wchar_t* pageButton, const wchar_t* control);
  static void Click(SOUI::SDlgOptionApp& dlg, const wchar_t* control);
  // The path of the newest file of the recorded-file list.
  static std::string LastRecordedFile();
  // A value of "setting.ini" as the file holds it ("" when missing).
  static std::wstring Stored(const wchar_t* section, const wchar_t* key);

  XTestInput input_;
};
