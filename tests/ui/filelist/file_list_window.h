#pragma once
// The controller with the program's real main window on the test X server, its file-list page
// shown, and what a user does there: clicks on a row's buttons and menu, typing, answers to the
// boxes that come up. Steps that wait for a window run from whatever (modal) loop is running.
#include <QPoint>
#include <QRect>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/controller/controller_main_fixture.h"
#include "tests/support/XTestInput.h"
#include "ui/mainwnd/MainViews.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/resources/ui_resources_setup.h"

namespace SOUI {
class SItemPanel;
class SMCListView;
}  // namespace SOUI

// Steps run in order, each once its condition holds, from whatever loop is running then.
class UserScript {
 public:
  UserScript& Then(std::function<bool()> when, std::function<void()> act);
  // Pumps events until every step ran; false after 60 s.
  bool Run();

 private:
  struct Step {
    std::function<bool()> when;
    std::function<void()> act;
  };
  std::vector<Step> steps_;
};

class FileListWindow : public ControllerMain {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new controller (the previous one written back and deleted) with its main window shown on
  // the file-list page.
  CBllMain* Restart();
  // Gives the main window the keyboard.
  static void ActivateMain();
  // Records `count` short files one after the other; their paths, oldest first.
  std::vector<std::wstring> RecordFiles(int count);

  SOUI::SMCListView* List() const;
  // The row at a position (newest first); null when it is not shown.
  SOUI::SItemPanel* Row(int position) const;
  // The screen centre of a control of the row at `position`.
  QPoint RowControl(int position, const wchar_t* name) const;
  // The modal dialog on top of the registry; null without one.
  static SOUI::SDlgBase* TopDialog();
  // Every text shown in the dialog on top (its lines), joined by '\n'; empty without one.
  static std::wstring TopDialogTexts();
  // The screen centre of a control of the dialog on top.
  static QPoint DialogControl(const wchar_t* name);
  // The menu popup opened by a click at `at`: its corner there, or moved from there as far as its
  // monitor asks; empty while none shows.
  static QRect MenuOpenedAt(QPoint at);
  static bool MenuShownAt(QPoint at);
  // The point of the menu's row `index`, at the main window's scale, when it was opened at `at`.
  static QPoint MenuRow(QPoint at, int index);
  // Data file's "path" attributes in order.
  std::vector<std::wstring> StoredPaths() const;

  XTestInput input_;
  std::unique_ptr<MainViews> mainViews_;
  std::unique_ptr<UiResourceSetup> uiSetup_;
};
