// Moving a file to a new name never replaces one that is there, on one file system or across two.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statfs.h>

#include <fstream>
#include <sstream>

#include "platform/win32/shell/files.h"
#include "platform/win32/shell/last_error.h"
#include "tests/platform/win32/shell/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool SameFileSystem(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev;
}

// A folder on another file system than the temporary folder: the shared-memory tmpfs.
class OtherFileSystemFolder {
 public:
  OtherFileSystemFolder() {
    std::string pattern = "/dev/shm/velmaris-test-XXXXXX";
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~OtherFileSystemFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(MoveFile, MovesToAFreeNameAndNeverReplacesAnExistingOne) {
  TempFolder disk;
  OtherFileSystemFolder other;
  struct Case {
    const char* what;
    fs::path from;
  };
  std::vector<Case> cases{{"same file system", disk / "a.mp4"}};
  if (!other.path().empty() && !SameFileSystem(other.path(), disk.path()))
    cases.push_back({"from a tmpfs", other.path() / "a.mp4"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path taken = disk / "taken.mp4";
    const fs::path free = disk / "free.mp4";
    Write(c.from, "recording");
    Write(taken, "someone else's");

    SetLastError(0);
    EXPECT_FALSE(MoveFileW(c.from.wstring().c_str(), taken.wstring().c_str()));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(Read(c.from), "recording");
    EXPECT_EQ(Read(taken), "someone else's");

    EXPECT_TRUE(MoveFileW(c.from.wstring().c_str(), free.wstring().c_str()));
    EXPECT_FALSE(fs::exists(c.from));
    EXPECT_EQ(Read(free), "recording");
    fs::remove(free);
    fs::remove(taken);
  }
  EXPECT_FALSE(MoveFileW((disk / "missing.mp4").wstring().c_str(), (disk / "b.mp4").wstring().c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
