#include "app/system/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "app/helpers/text_conversions.h"
#include "app/paths/app_folders.h"
#include "foundation/process/window_helpers.h"
#include "platform/win32/process/named_mutex.h"
#include "platform/win32/shell/last_error.h"

namespace {

constexpr wchar_t kInstanceMutexName[] = L"VelmarisKorbLy.exe";
constexpr wchar_t kInstanceLockName[] = L"instance.lock";
constexpr wchar_t kMainWindowClass[] = L"ClsVelmarisKorbLy";
constexpr wchar_t kMainWindowTitle[] = L"Velmaris(联运版)";

// The name above lives in the session's runtime folder, which differs between two logins of one
// user (or a start with XDG_RUNTIME_DIR changed); the data files do not. A lock on a file beside
// them keeps any two instances of one user from writing them at once. True when another holds it.
bool DataFolderLockHeld() {
  CreateDirectories(GetAppDataDir());
  // Never closed: the lock lasts as long as the process.
  const int fd = open(WideToOem(GetAppDataDir() + kInstanceLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;  // a data folder that cannot be written leaves the rule to the name
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false;
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return held;
}

}  // namespace

bool ActivateRunningInstance() {
  // Never closed: holding it is what tells later instances that this one runs.
  CreateMutexW(nullptr, FALSE, kInstanceMutexName);
  // Checked in this order so that a start the name already stops leaves no file behind.
  if (GetLastError() != ERROR_ALREADY_EXISTS && !DataFolderLockHeld()) return false;
  if (HWND mainWindow = FindWindowW(kMainWindowClass, kMainWindowTitle)) ShowAndSwitchToWindow(mainWindow);
  return true;
}
