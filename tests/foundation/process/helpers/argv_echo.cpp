// Writes each argument after the program name to standard output, each ended by a NUL, then
// "fds:" and the numbers of the open descriptors above 2, and exits with the status named by the
// environment variable ARGV_ECHO_EXIT (0 when unset).
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    out += argv[i];
    out += '\0';
  }
  out += "fds:";
  if (DIR* dir = opendir("/proc/self/fd")) {
    const int own = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
      const int fd = std::atoi(entry->d_name);
      if (entry->d_name[0] != '.' && fd > 2 && fd != own) out += std::string(entry->d_name) + ",";
    }
    closedir(dir);
  }
  fwrite(out.data(), 1, out.size(), stdout);
  const char* status = std::getenv("ARGV_ECHO_EXIT");
  return status ? std::atoi(status) : 0;
}
