#include "app/controller/unreadable_settings_notice.h"

#include "app/controller/IRecordViews.h"
#include "app/controller/controller_box_texts.h"
#include "app/helpers/text_conversions.h"
#include "app/paths/data_log.h"
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "platform/win32/profile/unreadable_files.h"
#include "platform/win32/shell/native_text.h"

UnreadableSettingsNotice::UnreadableSettingsNotice() : tasks_(std::make_unique<CMgrMainThreadTask>()) {
  SetUnreadableFileHandler([this](const std::filesystem::path& file, SettingsFileFault fault,
                                  const std::error_code& error) { Found(file, fault, error); });
}

UnreadableSettingsNotice::~UnreadableSettingsNotice() {
  SetUnreadableFileHandler(nullptr);
  // A notice still waiting is not shown while the program ends.
  tasks_->RemoveTask(noticeTask_);
}

void UnreadableSettingsNotice::Found(const std::filesystem::path& file, SettingsFileFault fault,
                                     const std::error_code& error) {
  const bool unreadable = fault == SettingsFileFault::kUnreadable;
  const bool passing = fault == SettingsFileFault::kWriteFailed;
  AppendDataLog(L"settings file " + WideFromNative(file.string()) +
                (unreadable ? L" cannot be read (" : L" cannot be written (") + Utf8StringToWide(error.message()) +
                (unreadable ? L"): it is left as it is and not written during this run, so settings are not kept"
                 : passing  ? L"): the change is not kept, and the next one is written again"
                            : L"): it is left as it is and not written again during this run, so settings changed "
                              L"are not kept"));
  if (told_.exchange(true)) return;
  const wchar_t* line = unreadable ? kNotKeptLine : passing ? kNotSavedLine : kNotWrittenLine;
  noticeTask_ = tasks_->PostTask(0, 0, 0, false, [line](unsigned int, unsigned int, long) {
    GetRecordViews()->ShowMessage(kControllerBoxTitle, line, L"", kControllerBoxOk, L"");
    return 0;
  });
}
