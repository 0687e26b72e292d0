#include "platform/vendor/catchhelper/module/crash_handler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/vendor/catchhelper/report/crash_report.h"

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kPathCapacity = 4096;
constexpr int kFrameCapacity = 80;
constexpr std::size_t kAltStackSize = 64 * 1024;

// Prepared before any crash: the handler neither allocates nor formats through the C library.
char g_dataFolder[kPathCapacity];
char g_reportFolder[kPathCapacity];
char g_reportPrefix[kPathCapacity];
std::atomic<bool> g_handling{false};
void* g_frames[kFrameCapacity];
char g_copyBuffer[4096];
alignas(16) char g_altStack[kAltStackSize];

// A small writer over a fixed buffer; too long texts are cut.
class SafeText {
 public:
  void Add(const char* text) {
    while (*text && m_length + 1 < sizeof m_text) m_text[m_length++] = *text++;
    m_text[m_length] = '\0';
  }
  void AddDecimal(long long value) {
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    if (negative) Add("-");
    while (n) AddChar(digits[--n]);
  }
  void AddHex(std::uint64_t value) {
    Add("0x");
    char digits[16];
    int n = 0;
    do {
      digits[n++] = "0123456789abcdef"[value & 0xF];
      value >>= 4;
    } while (value);
    while (n) AddChar(digits[--n]);
  }
  void AddChar(char c) {
    const char text[2] = {c, '\0'};
    Add(text);
  }
  const char* Get() const { return m_text; }
  std::size_t Length() const { return m_length; }
  void Clear() { m_length = 0; m_text[0] = '\0'; }

 private:
  char m_text[kPathCapacity + 64] = {};
  std::size_t m_length = 0;
};

SafeText g_line;
SafeText g_name;

void WriteAll(int fd, const char* data, std::size_t size) {
  while (size) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void WriteField(int fd, const char* key, long long decimal) {
  g_line.Clear();
  g_line.Add(key);
  g_line.Add(" ");
  g_line.AddDecimal(decimal);
  g_line.Add("\n");
  WriteAll(fd, g_line.Get(), g_line.Length());
}

void WriteHexField(int fd, const char* key, std::uint64_t value) {
  g_line.Clear();
  g_line.Add(key);
  g_line.Add(" ");
  g_line.AddHex(value);
  g_line.Add("\n");
  WriteAll(fd, g_line.Get(), g_line.Length());
}

void CopyMaps(int fd) {
  const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (maps < 0) return;
  for (;;) {
    const ssize_t got = read(maps, g_copyBuffer, sizeof g_copyBuffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    WriteAll(fd, g_copyBuffer, static_cast<std::size_t>(got));
  }
  close(maps);
}

// "<prefix><seconds>-<pid>.crash", O_EXCL so that no file is ever written over. The folders are
// made only now: a run that never crashes leaves no trace.
int CreateReport() {
  mkdir(g_dataFolder, S_IRWXU);
  mkdir(g_reportFolder, S_IRWXU);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  g_name.Clear();
  g_name.Add(g_reportPrefix);
  g_name.AddDecimal(now.tv_sec);
  g_name.Add("-");
  g_name.AddDecimal(getpid());
  g_name.Add(kPendingReportSuffix);
  return open(g_name.Get(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
}

void WriteReport(int signal, const siginfo_t* info, const ucontext_t* context) {
  const int fd = CreateReport();
  if (fd < 0) return;
  const auto instruction = static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RIP]);
  WriteField(fd, "signal", signal);
  WriteField(fd, "code", info->si_code);
  WriteHexField(fd, "address", reinterpret_cast<std::uintptr_t>(info->si_addr));
  WriteHexField(fd, "ip", instruction);
  WriteHexField(fd, "sp", static_cast<std::uint64_t>(context->uc_mcontext.gregs[REG_RSP]));
  WriteField(fd, "thread", syscall(SYS_gettid));
  // The handler's own frames come first: the report starts at the faulting instruction.
  const int count = backtrace(g_frames, kFrameCapacity);
  int first = 0;
  for (int i = 0; i < count; ++i) {
    if (reinterpret_cast<std::uintptr_t>(g_frames[i]) == instruction) {
      first = i;
      break;
    }
  }
  const int kept = count - first < static_cast<int>(kMaxReportFrames) ? count - first : static_cast<int>(kMaxReportFrames);
  WriteField(fd, "frames", kept);
  for (int i = first; i < first + kept; ++i) {
    g_line.Clear();
    g_line.AddHex(reinterpret_cast<std::uintptr_t>(g_frames[i]));
    g_line.Add("\n");
    WriteAll(fd, g_line.Get(), g_line.Length());
  }
  WriteAll(fd, "maps\n", 5);
  CopyMaps(fd);
  fsync(fd);
  close(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
  // A second thread crashing meanwhile waits: the first one ends the process.
  if (g_handling.exchange(true)) {
    for (;;) pause();
  }
  WriteReport(signal, info, static_cast<const ucontext_t*>(context));
  struct sigaction fallback{};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  // Blocked until the handler returns; then the default action ends the process by this signal.
  raise(signal);
}

bool CopyPath(const std::string& path, char (&target)[kPathCapacity]) {
  if (path.size() + 1 > kPathCapacity) return false;
  std::memcpy(target, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

bool InstallCrashHandlers(const std::filesystem::path& folder) {
  // Reports are for this user alone.
  std::error_code error;
  if (std::filesystem::exists(folder, error) && chmod(folder.c_str(), S_IRWXU) != 0) return false;
  if (!CopyPath(folder.parent_path().string(), g_dataFolder) || !CopyPath(folder.string(), g_reportFolder) ||
      !CopyPath((folder / kReportNamePrefix).string(), g_reportPrefix))
    return false;
  // backtrace loads the unwinder on its first call, which allocates: not in the handler.
  backtrace(g_frames, kFrameCapacity);

  stack_t stack{};
  stack.ss_sp = g_altStack;
  stack.ss_size = sizeof g_altStack;
  if (sigaltstack(&stack, nullptr) != 0) return false;
  struct sigaction action{};
  action.sa_sigaction = OnFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  // A fault inside the handler then ends the process at once instead of entering it again.
  for (int signal : kFatalSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kFatalSignals) {
    if (sigaction(signal, &action, nullptr) != 0) return false;
  }
  return true;
}
