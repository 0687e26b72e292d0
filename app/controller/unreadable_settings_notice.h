#pragma once
// Settings files that are there but cannot be read, or whose write failed (setting.ini,
// config-keyboard.ini, config-font.ini, the registry store): each gets a line in the data log, and
// the person is told once in the run, over the main window, that settings will not be kept, or,
// where the write failed for a passing cause (a full disk), that a change was not saved. Files
// that cannot be read or written are left as they are for the rest of the run
// (platform/win32/profile/unreadable_files.h).
//
// Threading: made and destroyed on the user-interface thread; files may be found on any thread.
#include <atomic>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/win32/profile/unreadable_files.h"

class CMgrMainThreadTask;

class UnreadableSettingsNotice {
 public:
  // Hears of the files found before it as well.
  UnreadableSettingsNotice();
  ~UnreadableSettingsNotice();
  UnreadableSettingsNotice(const UnreadableSettingsNotice&) = delete;
  UnreadableSettingsNotice& operator=(const UnreadableSettingsNotice&) = delete;

  static constexpr wchar_t kNotKeptLine[] = L"设置文件无法读取，本次运行中更改的设置将不会保存！";
  static constexpr wchar_t kNotWrittenLine[] = L"设置文件无法写入，本次运行中更改的设置将不会保存！";
  static constexpr wchar_t kNotSavedLine[] = L"设置保存失败，请检查磁盘空间是否充足！";

 private:
  void Found(const std::filesystem::path& file, SettingsFileFault fault, const std::error_code& error);

  std::unique_ptr<CMgrMainThreadTask> tasks_;
  std::atomic<bool> told_{false};
  std::atomic<int> noticeTask_{0};
};
