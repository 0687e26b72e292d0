#include "tests/dialogs/watermark/wtmrk_dialog_fixture.h"

#include <QTimer>
#include <QWidget>

#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "engine/preview/geometry/preview_geometry.h"
#include "engine/preview/player/CObsPlayer.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/wtmrk_list_apply.h"
#include "platform/kit/host/SApplication.h"
#include "tests/ui/program_controls.h"
#include "tests/ui/when_shown.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "velmaris_named_id_table/named_ids.h"

void WtmrkDialogOnEngine::SetUp() {
  EngineOnTestDisplay::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  ui_test::RegisterProgramControls();
  resources_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  SOUI::SApplication::getSingleton().SetRealWndHandler(&realWindows_);
  EnsureAppFolders();
  CObsVideoHelper::GetInstance()->SetFrameRate(10);
  list_ = std::make_shared<CAdapterListWtmrk>();
  ASSERT_NE(list_->GetPreviewTask(), nullptr);
  ASSERT_TRUE(FitCanvasToWtmrkList(list_));
}

void WtmrkDialogOnEngine::TearDown() {
  list_.reset();
  if (resources_) {
    SOUI::SApplication::getSingleton().SetRealWndHandler(nullptr);
    TearDownUiResources(std::move(resources_));
  }
  EngineOnTestDisplay::TearDown();
}

std::filesystem::path WtmrkDialogOnEngine::DataFile() const { return WideToUtf8Str(GetWatermarkDataPath()); }

SOUI::INT_PTR WtmrkDialogOnEngine::RunDialog(SOUI::SDlgOptionWtmrk& dlg, const Script& script) {
  QTimer giveUp;
  giveUp.setSingleShot(true);
  QObject::connect(&giveUp, &QTimer::timeout, [&dlg] { dlg.CloseByRecall(); });
  giveUp.start(60000);
  ui_test::WhenShown(dlg, [&] {
    XTestInput input;
    script(dlg, input);
  });
  return dlg.DoModal(nullptr);
}

void WtmrkDialogOnEngine::WhenTrue(std::function<bool()> done, std::function<void()> then, const char* what,
                                   std::function<std::string()> state) {
  auto* poll = new QTimer;
  auto* started = new QElapsedTimer;
  started->start();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, started, what, done = std::move(done), then = std::move(then),
                                             state = std::move(state)] {
    const bool timedOut = started->elapsed() > 20000;
    if (!timedOut && !done()) return;
    poll->stop();
    poll->deleteLater();
    delete started;
    EXPECT_FALSE(timedOut) << "never came: " << what << (timedOut && state ? " (" + state() + ")" : "");
    if (!timedOut) then();
  });
  poll->start();
}

void WtmrkDialogOnEngine::WhenDialogOver(SOUI::SDlgBase& below, std::function<void(SOUI::SDlgBase&)> act) {
  WhenTrue(
      [&below] {
        const HWND top = CMgrDlgRecall::Instance()->GetTopHwnd();
        auto* dlg = dynamic_cast<SOUI::SDlgBase*>(SOUI::SNativeWnd::FromHwnd(top));
        return top && top != below.m_hWnd && dlg && dlg->IsWindowVisible();
      },
      [act = std::move(act)] {
        auto* dlg = dynamic_cast<SOUI::SDlgBase*>(SOUI::SNativeWnd::FromHwnd(CMgrDlgRecall::Instance()->GetTopHwnd()));
        ui_test::WhenShown(*dlg, [dlg, act] { act(*dlg); });
      });
}

QPoint WtmrkDialogOnEngine::Centre(SOUI::SDlgBase& dlg, const wchar_t* name) {
  SOUI::SWindow* control = dlg.FindChildByName(name);
  EXPECT_NE(control, nullptr) << WideToUtf8Str(name);
  if (!control) return {};
  const SOUI::CRect rc = control->GetWindowRect();
  return dlg.GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

void WtmrkDialogOnEngine::Click(SOUI::SDlgBase& dlg, XTestInput& input, const wchar_t* name) {
  const QPoint at = Centre(dlg, name);
  input.Click(at.x(), at.y());
}

QPoint WtmrkDialogOnEngine::PreviewPoint(SOUI::SDlgOptionWtmrk& dlg, float sceneX, float sceneY) {
  CObsPlayer* player = dlg.GetPlayer();
  const QWidget* widget = player->GetNativeWidget();
  const SceneFit fit = FitSceneInWindow(1920, 1080, widget->width(), widget->height());
  return widget->mapToGlobal(QPoint(fit.xOffset + static_cast<int>(sceneX * fit.scale),
                                    fit.yOffset + static_cast<int>(sceneY * fit.scale)));
}
