#include "app/paths/data_log.h"

#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "app/helpers/text_conversions.h"
#include "app/helpers/time_texts.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "foundation/log/log_file_open.h"

void AppendDataLog(const std::wstring& line) {
  static std::mutex lock;
  std::lock_guard hold(lock);
  CreateDirectories(GetAppDataDir());
  // A log that is no regular file (a FIFO would hold the start until a reader came) is left alone.
  const int fd = OpenLogForAppend(WideToOem(GetDataLogPath()));
  if (fd < 0) return;
  const std::string text = WideToUtf8(GetDateTimeText()) + ' ' + WideToUtf8(line) + '\n';
  // The line goes in one write where it can: appended, it then never mixes with another writer's.
  for (size_t done = 0; done < text.size();) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    done += static_cast<size_t>(written);
  }
  ::close(fd);
}
