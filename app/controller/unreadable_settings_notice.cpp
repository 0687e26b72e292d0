#include "app/controller/unreadable_settings_notice.h"

#include "app/controller/IRecordViews.h"
#include "app/controller/controller_box_texts.h"
#include "app/helpers/text_conversions.h"
#include "app/paths/data_log.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/win32/profile/unreadable_files.h"

UnreadableSettingsNotice::UnreadableSettingsNotice() : tasks_(std::make_unique<CMgrMainThreadTask>()) {
  SetUnreadableFileHandler(
      [this](const std::filesystem::path& file, const std::error_code& error) { Found(file, error); });
}

UnreadableSettingsNotice::~UnreadableSettingsNotice() {
  SetUnreadableFileHandler(nullptr);
  // A notice still waiting is not shown while the program ends.
  tasks_->RemoveTask(noticeTask_);
}

void UnreadableSettingsNotice::Found(const std::filesystem::path& file, const std::error_code& error) {
  AppendDataLog(L"settings file " + Utf8StringToWide(file.string()) + L" cannot be read (" +
                Utf8StringToWide(error.message()) +
                L"): it is left as it is and not written during this run, so settings are not kept");
  if (told_.exchange(true)) return;
  noticeTask_ = tasks_->PostTask(0, 0, 0, false, [](unsigned int, unsigned int, long) {
    GetRecordViews()->ShowMessage(kControllerBoxTitle, kNotKeptLine, L"", kControllerBoxOk, L"");
    return 0;
  });
}
