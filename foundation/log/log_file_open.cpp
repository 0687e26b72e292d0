#include "foundation/log/log_file_open.h"

#include <fcntl.h>

#include "platform/win32/shell/regular_file.h"

namespace {

constexpr mode_t kNewLogMode = 0666;

}  // namespace

int OpenLogForAppend(const std::string& path) {
  return OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, kNewLogMode);
}
