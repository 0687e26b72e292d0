#pragma once
// "录屏任务": segmented recording (page 0), automatic stop (page 1) and the scheduled recordings
// (page 2, with the list, "添加定时任务" and the log link). The dialog edits the controller's
// settings in place; they reach "setting.ini" at the settings' next save, and the next recording
// reads them. Numbers are clamped into range when their box is left, never refused. Segments and
// the automatic stop are never on together: turning one on while the other is on is refused with
// a toast. While a recording starts or runs, the pages ignore input; the page buttons still work.
// Every way out ends the dialog with 8.
//
// Threading: user-interface thread only.
#include <map>
#include <string>

#include "platform/kit/controls/listview/SItemPanelPool.h"
#include "uikit/host/SDlgOption.h"

class CAdpaterTimerTask;
class CFileSetting;

namespace SOUI {

class SComboBoxEx;
class SMCListViewEx;

class SDlgOptionRectask : public SDlgOption {
 public:
  enum Page { kPageSegments = 0, kPageAutoStop = 1, kPageTimer = 2 };

  explicit SDlgOptionRectask(int page);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;
  void OnInitDialog() override;

  int GetPage() const { return page_; }
  // Shows the current page from the settings, the log link's look and the list's rows.
  void RefreshControls();
  // A number box left its edit state: its value clamped and stored, then shown.
  void CommitNumber(SWindow* box);

 private:
  BOOL OnCommand(const std::wstring& name, SWindow* sender);
  void OnChoice(const std::wstring& name, SComboBoxEx* combo);
  void LoadSegmentsPage();
  void LoadAutoStopPage();
  void LoadTimerPage();
  void OpenLog();
  // The recording options' help page of the services' configuration, in the desktop's browser.
  void OpenHelpPage();
  void CreateTimerTask();
  // The notice over the list's rows shows while there are none.
  void ShowEmptyNotice();

  int page_;
  const std::map<int, std::wstring> repeatChoices_;
  const std::map<int, std::wstring> endActions_;
  CFileSetting& setting_;
  CAdpaterTimerTask& tasks_;
  SMCListViewEx* taskList_ = nullptr;
  SWindow* emptyNotice_ = nullptr;
  SDataSetObserver taskWatch_;
};

}  // namespace SOUI
