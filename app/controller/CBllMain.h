#pragma once
// The one controller between the windows and the recording machinery: it owns the settings, the
// recorded-file list, the shared watermark list, a background-task pool and the recording part.
// Made on first use (GetInstance), initialised once by the start-up, deleted by the start-up after
// the message loop.
//
// State bit 1 (leaving) is set when the user confirmed leaving while a recording ran or started:
// once that recording has ended, WM_EXIT_APP brings the main window back to Exit.
//
// The operations live in one file per concern (CBllMain.cpp: life, Init and the views' refresh;
// CBllMainExit.cpp: leaving); further commands add their own files.
//
// Threading: user-interface thread only; nothing here takes a lock.
#include <memory>

#include "app/controller/CBllRecord.h"
#include "app/controller/CSingleton.h"
#include "app/filelist/CAdapterListFile.h"
#include "app/settings/CFileSetting.h"
#include "foundation/state/CStateUtil.h"
#include "foundation/tasks/CMgrTask.h"

class CAdapterListWtmrk;

class CBllMain final : public CSingleton<CBllMain>, public CStateUtil {
 public:
  static constexpr int kStateLeaving = 1;

  // Stops the camera tasks and deletes the controller's windows, then the members: the task pool,
  // the recording part (it saves the mode list), the watermark list, the file list (it writes its
  // data file) and last the settings.
  ~CBllMain();

  // The modes, the windows, the camera device list and the saved mode, once, after the engine
  // exists. 1.
  int Init();
  // While a recording runs or starts: asks the user; on OK marks leaving, ends a countdown and
  // stops, and the program leaves once the recording has ended (0). Otherwise the main window is
  // destroyed, which ends the message loop (1).
  int Exit();
  // The main view and the floating bar show the current mode and its recording's state.
  void ApplyCurrentMode();

  // The settings are declared first, so that the recording part and the handlers it still runs
  // at its end can read them.
  CFileSetting setting;
  CAdapterListFile fileList;
  std::shared_ptr<CAdapterListWtmrk> wtmrkList;
  CBllRecord record{&setting};
  CMgrTask taskPool;

 private:
  friend class CSingleton<CBllMain>;
  CBllMain();

  // Init's last step: the mode of "ui_mode" when it has a builder, else full screen stays.
  void SwitchToSavedMode();
};
