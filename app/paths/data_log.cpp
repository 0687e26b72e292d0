#include "app/paths/data_log.h"

#include <fstream>
#include <mutex>

#include "app/helpers/text_conversions.h"
#include "app/helpers/time_texts.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"

void AppendDataLog(const std::wstring& line) {
  static std::mutex lock;
  std::lock_guard hold(lock);
  CreateDirectories(GetAppDataDir());
  std::ofstream log(WideToOem(GetDataLogPath()), std::ios::app | std::ios::binary);
  log << WideToUtf8(GetDateTimeText()) << ' ' << WideToUtf8(line) << '\n';
}
