#pragma once
// The watermark dialog over a list on the real engine, on the test X server: the program's
// controls and resources, the preview's real windows, a scratch data folder, the canvas of the
// list (1920 x 1080) at a low frame rate, and helpers that act on the dialogs as a person would.
#include <gtest/gtest.h>

#include <QPoint>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/SDlgOptionWtmrk.h"
#include "engine/preview/player/CRealwndMgr.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/XTestInput.h"
#include "uikit/resources/ui_resources_setup.h"

class WtmrkDialogOnEngine : public EngineOnTestDisplay {
 protected:
  using Script = std::function<void(SOUI::SDlgOptionWtmrk&, XTestInput&)>;

  void SetUp() override;
  void TearDown() override;

  std::filesystem::path DataFile() const;
  // Runs the dialog over the list until something ends it (100 after a generous time).
  SOUI::INT_PTR RunDialog(SOUI::SDlgOptionWtmrk& dlg, const Script& script);
  // Runs `act` on the modal dialog opened over `below` once it is shown.
  static void WhenDialogOver(SOUI::SDlgBase& below, std::function<void(SOUI::SDlgBase&)> act);
  // Calls `then` once `done` holds (polled every 10 ms; gives up after 20 s with a failure, which
  // tells `state` when given).
  static void WhenTrue(std::function<bool()> done, std::function<void()> then, const char* what = "",
                       std::function<std::string()> state = {});
  static QPoint Centre(SOUI::SDlgBase& dlg, const wchar_t* name);
  static void Click(SOUI::SDlgBase& dlg, XTestInput& input, const wchar_t* name);
  // The point of the screen where the preview shows the scene point.
  static QPoint PreviewPoint(SOUI::SDlgOptionWtmrk& dlg, float sceneX, float sceneY);

  ScratchHome home_;
  std::shared_ptr<CAdapterListWtmrk> list_;
  std::unique_ptr<UiResourceSetup> resources_;
  CRealwndMgr realWindows_;
};
