#include "foundation/log/CFileLog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

class FileLog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("filelog-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::wstring PathOf(const char* name) const { return (dir_ / name).wstring(); }
  std::string Bytes(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

// The UTF-16LE bytes of an ASCII text.
std::string Le(const std::string& ascii) {
  std::string out;
  for (char c : ascii) {
    out.push_back(c);
    out.push_back('\0');
  }
  return out;
}

const std::string kBom = "\xFF\xFE";

bool FileIsOpenHere(const fs::path& file) {
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (fs::read_symlink(fd.path(), ec) == file) return true;
  }
  return false;
}

}  // namespace

TEST_F(FileLog, TwoWritesMakeTwoRecordsSeparatedByAnEmptyLine) {
  CFileLog log;
  log.SetFile(false, PathOf("timer-log.txt"));
  EXPECT_EQ(Bytes("timer-log.txt"), kBom);
  log.Write(L"first");
  log.Write(L"second");
  EXPECT_EQ(Bytes("timer-log.txt"), kBom + Le("\r\nfirst\r\n\r\nsecond\r\n"));
  EXPECT_EQ(log.GetLastText(), L"second");
  EXPECT_EQ(log.GetFile(), PathOf("timer-log.txt"));
}

TEST_F(FileLog, AppendsToAnExistingFileAndEncodesAtTheFileBoundary) {
  {
    CFileLog log;
    log.SetFile(true, PathOf("log.txt"));
    log.Write(L"a");
  }
  CFileLog log;
  log.SetFile(true, PathOf("log.txt"));
  log.Write(L"录制\n\U0001F600");
  log.Close();
  // One byte-order mark; an inner line feed is stored as CR LF; beyond the BMP a surrogate pair.
  EXPECT_EQ(Bytes("log.txt"), kBom + Le("\r\na\r\n\r\n") + std::string("\x55\x5F\x36\x52", 4) + Le("\r\n") +
                                  std::string("\x3D\xD8\x00\xDE", 4) + Le("\r\n"));
}

TEST_F(FileLog, EmptyPathOrAFileThatCannotBeOpenedWritesNothing) {
  for (const std::wstring& path : {std::wstring(), PathOf("missing-folder/log.txt")}) {
    CFileLog log;
    log.SetFile(true, path);
    log.Write(L"lost");
    EXPECT_EQ(log.GetLastText(), L"lost");
    EXPECT_TRUE(fs::is_empty(dir_));
  }
}

TEST_F(FileLog, WithoutKeepOpenTheFileIsClosedBetweenWrites) {
  CFileLog log;
  log.SetFile(false, PathOf("log.txt"));
  EXPECT_FALSE(FileIsOpenHere(dir_ / "log.txt"));
  log.Write(L"one");
  EXPECT_FALSE(FileIsOpenHere(dir_ / "log.txt"));

  log.SetFile(true, PathOf("kept.txt"));
  log.Write(L"two");
  EXPECT_TRUE(FileIsOpenHere(dir_ / "kept.txt"));
  EXPECT_EQ(Bytes("kept.txt"), kBom + Le("\r\ntwo\r\n"));  // already on disk
}

TEST_F(FileLog, CallersHoldingTheLockWriteTheirOwnEntry) {
  CFileLog log;
  {
    std::lock_guard lock(log.Mutex());
    log.KeepOpen() = false;
    log.Path() = PathOf("log.txt");
    log.LastText() = L"entry";
    log.WriteLast();
  }
  EXPECT_EQ(Bytes("log.txt"), kBom + Le("\r\nentry\r\n"));
}

TEST_F(FileLog, WritesFromTwoThreadsNeverInterleaveInsideARecord) {
  constexpr int kPerThread = 400;
  for (bool keepOpen : {false, true}) {
    const char* name = keepOpen ? "kept.txt" : "closed.txt";
    CFileLog log;
    log.SetFile(keepOpen, PathOf(name));
    auto writer = [&](char who) {
      for (int i = 0; i < kPerThread; ++i) log.Write(std::wstring(200, who) + std::to_wstring(i));
    };
    std::thread a(writer, 'a');
    std::thread b(writer, 'b');
    a.join();
    b.join();
    log.Close();

    std::string bytes = Bytes(name);
    ASSERT_EQ(bytes.substr(0, 2), kBom);
    std::set<std::string> records;
    const std::string separator = Le("\r\n\r\n");
    std::string body = bytes.substr(2 + 4, bytes.size() - 2 - 8);  // without the outer CR LFs
    for (size_t pos = 0;;) {
      const size_t end = body.find(separator, pos);
      records.insert(body.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
      if (end == std::string::npos) break;
      pos = end + separator.size();
    }
    ASSERT_EQ(records.size(), 2u * kPerThread) << name;
    for (char who : {'a', 'b'}) {
      for (int i = 0; i < kPerThread; ++i)
        EXPECT_EQ(records.count(Le(std::string(200, who) + std::to_string(i))), 1u) << name << who << i;
    }
  }
}
