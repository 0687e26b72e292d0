#include "platform/win32/profile/profile.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/profile/unreadable_files.h"
#include "platform/win32/profile/utf16le_text.h"
#include "platform/win32/shell/native_text.h"
#include "tests/support/small_file_system.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr DWORD kBufferChars = 260;

class ProfileFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmaris-ini-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = folder_ / "test.ini";
    wpath_ = WideFromNative(path_.string());
  }
  void TearDown() override { fs::remove_all(folder_); }

  void WriteBytes(std::string_view bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  void WriteUtf8(const std::wstring& text) { WriteBytes(NativeFromWide(text)); }
  void WriteUtf16(std::wstring_view text) { WriteBytes(std::string(kUtf16Mark) + EncodeUtf16Le(text)); }
  std::string Bytes() const { return ReadWholeFile(path_).value_or("<missing>"); }

  std::wstring Read(const wchar_t* section, const wchar_t* key, const wchar_t* fallback = L"<default>",
                    DWORD size = kBufferChars) {
    std::vector<wchar_t> buffer(size + 1, L'#');
    const DWORD copied = GetPrivateProfileStringW(section, key, fallback, buffer.data(), size, wpath_.c_str());
    EXPECT_EQ(buffer[copied], L'\0');
    return std::wstring(buffer.data(), copied);
  }
  BOOL Write(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
    return WritePrivateProfileStringW(section, key, value, wpath_.c_str());
  }

  fs::path folder_;
  fs::path path_;
  std::wstring wpath_;
};

struct ReadCase {
  const char* what;
  std::wstring file;
  bool utf16;
  const wchar_t* section;
  const wchar_t* key;
  std::wstring expected;
};

}  // namespace

TEST_F(ProfileFile, ReadsAsWindowsReads) {
  const std::wstring longValue(5000, L'v');
  const std::vector<ReadCase> cases = {
      {"case of names", L"[Main]\r\nWidth=640\r\n", false, L"mAIN", L"WIDTH", L"640"},
      {"blanks around names and '='", L"  [ main ]  \r\n\t width \t=\t 640 px \t\r\n", false, L"main", L"width",
       L"640 px"},
      {"LF line ends", L"[a]\nk=v\n", false, L"a", L"k", L"v"},
      {"value holding '='", L"[a]\r\nk=x=y\r\n", false, L"a", L"k", L"x=y"},
      {"empty value", L"[a]\r\nk=\r\n", false, L"a", L"k", L""},
      {"first of duplicate keys", L"[a]\r\nk=first\r\nK=second\r\n", false, L"a", L"k", L"first"},
      {"first of duplicate sections", L"[a]\r\nk=first\r\n[b]\r\n[A]\r\nk=third\r\n", false, L"a", L"k", L"first"},
      {"key only in a later duplicate section", L"[a]\r\nx=1\r\n[a]\r\nk=late\r\n", false, L"a", L"k", L"<default>"},
      {"missing section", L"[a]\r\nk=v\r\n", false, L"b", L"k", L"<default>"},
      {"missing key", L"[a]\r\nk=v\r\n", false, L"a", L"j", L"<default>"},
      {"keys before any section", L"k=v\r\n[a]\r\n", false, L"a", L"k", L"<default>"},
      {"double quotes", L"[a]\r\nk=\" padded \"\r\n", false, L"a", L"k", L" padded "},
      {"single quotes", L"[a]\r\nk='x'\r\n", false, L"a", L"k", L"x"},
      {"quote on one side only", L"[a]\r\nk=\"open\r\n", false, L"a", L"k", L"\"open"},
      {"mixed quotes", L"[a]\r\nk=\"x'\r\n", false, L"a", L"k", L"\"x'"},
      {"inner quotes", L"[a]\r\nk=\"a\"b\"\r\n", false, L"a", L"k", L"a\"b"},
      {"unterminated last line", L"[a]\r\nk=last", false, L"a", L"k", L"last"},
      {"UTF-16LE file", L"[设置]\r\n目录=C:\\视频 😀\r\n", true, L"设置", L"目录", L"C:\\视频 😀"},
      {"UTF-16LE case folding", L"[ÄRGER]\r\nSCHLÜSSEL=1\r\n", true, L"ärger", L"schlüssel", L"1"},
      {"UTF-8 file", L"[设置]\r\n目录=视频\r\n", false, L"设置", L"目录", L"视频"},
      {"long value cut to the buffer", L"[a]\r\nk=" + longValue + L"\r\n", false, L"a", L"k",
       longValue.substr(0, kBufferChars - 1)},
  };
  for (const ReadCase& c : cases) {
    c.utf16 ? WriteUtf16(c.file) : WriteUtf8(c.file);
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.what;
  }
}

TEST_F(ProfileFile, ReadsLongValuesWhole) {
  const std::wstring longValue(70000, L'x');
  WriteUtf16(L"[a]\r\nk=" + longValue + L"\r\n");
  EXPECT_EQ(Read(L"a", L"k", L"", 80000), longValue);
}

TEST_F(ProfileFile, DefaultsAndBuffers) {
  EXPECT_EQ(Read(L"a", L"k", L"missing file  "), L"missing file");  // trailing blanks dropped
  EXPECT_EQ(Read(L"a", L"k", nullptr), L"");
  WriteUtf8(L"[a]\r\nk=abcdef\r\n");
  EXPECT_EQ(Read(L"a", L"k", L"", 4), L"abc");
  wchar_t one[1] = {L'#'};
  EXPECT_EQ(GetPrivateProfileStringW(L"a", L"k", L"", one, 1, wpath_.c_str()), 0u);
  EXPECT_EQ(one[0], L'\0');
}

TEST_F(ProfileFile, ReadsIntegers) {
  WriteUtf8(L"[n]\r\na=42\r\nb= -7 \r\nc=12abc\r\nd=abc\r\ne=\r\nf=\"5\"\r\ng=+3\r\n");
  auto read = [&](const wchar_t* key) { return static_cast<INT>(GetPrivateProfileIntW(L"n", key, 99, wpath_.c_str())); };
  EXPECT_EQ(read(L"a"), 42);
  EXPECT_EQ(read(L"b"), -7);
  EXPECT_EQ(read(L"c"), 12);
  EXPECT_EQ(read(L"d"), 0);
  EXPECT_EQ(read(L"e"), 99);
  EXPECT_EQ(read(L"f"), 5);
  EXPECT_EQ(read(L"g"), 3);
  EXPECT_EQ(read(L"missing"), 99);
}

struct WriteCase {
  const char* what;
  std::optional<std::wstring> before;  // nothing: no file
  const wchar_t* section;
  const wchar_t* key;
  const wchar_t* value;
  std::wstring after;
};

TEST_F(ProfileFile, WritesInPlaceAndKeepsTheRest) {
  const std::wstring sample = L"; settings\r\n[a]\r\nx = 1\r\ny=2\r\n\r\n[b]\r\nz=3";
  const std::vector<WriteCase> cases = {
      {"new file", std::nullopt, L"s", L"k", L"v", L"[s]\r\nk=v\r\n"},
      {"value replaced, spelling of key kept", sample, L"A", L"Y", L"5",
       L"; settings\r\n[a]\r\nx = 1\r\ny=5\r\n\r\n[b]\r\nz=3"},
      {"new key before the blank line ending its section", sample, L"a", L"n", L"9",
       L"; settings\r\n[a]\r\nx = 1\r\ny=2\r\nn=9\r\n\r\n[b]\r\nz=3"},
      {"new section after an unterminated last line", sample, L"c", L"q", L" spaced ",
       L"; settings\r\n[a]\r\nx = 1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n[c]\r\nq= spaced \r\n"},
      {"unterminated last line replaced", sample, L"b", L"z", L"4", L"; settings\r\n[a]\r\nx = 1\r\ny=2\r\n\r\n[b]\r\nz=4"},
      {"null value deletes the key", sample, L"a", L"x", nullptr, L"; settings\r\n[a]\r\ny=2\r\n\r\n[b]\r\nz=3"},
      {"null key deletes the section", sample, L"a", nullptr, nullptr, L"; settings\r\n[b]\r\nz=3"},
      {"deleting a missing key changes nothing", sample, L"a", L"none", nullptr, sample},
      {"first of duplicate keys written", L"[a]\r\nk=1\r\nk=2\r\n", L"a", L"k", L"3", L"[a]\r\nk=3\r\nk=2\r\n"},
      {"first of duplicate sections written", L"[a]\r\n[a]\r\nk=2\r\n", L"a", L"k", L"1", L"[a]\r\nk=1\r\n[a]\r\nk=2\r\n"},
      {"LF lines keep their ends", L"[a]\nk=1\n", L"a", L"j", L"2", L"[a]\nk=1\nj=2\r\n"},
  };
  for (const WriteCase& c : cases) {
    fs::remove(path_);
    if (c.before) WriteUtf8(*c.before);
    EXPECT_EQ(Write(c.section, c.key, c.value), TRUE) << c.what;
    EXPECT_EQ(Bytes(), NativeFromWide(c.after)) << c.what;
  }
}

TEST_F(ProfileFile, Utf16FileStaysUtf16) {
  WriteBytes(std::string(kUtf16Mark));  // what an empty Unicode INI file holds
  ASSERT_EQ(Write(L"设置", L"目录", L"视频 😀"), TRUE);
  ASSERT_EQ(Write(L"设置", L"宽", L"640"), TRUE);
  EXPECT_EQ(Bytes(), std::string(kUtf16Mark) + EncodeUtf16Le(L"[设置]\r\n目录=视频 😀\r\n宽=640\r\n"));
  EXPECT_EQ(Read(L"设置", L"目录"), L"视频 😀");
}

TEST_F(ProfileFile, Utf16LinesAreSplitByCharacterNotByte) {
  // U+0A0D has the byte 0x0D of a carriage return, U+0D0A the bytes of a line feed and a CR.
  WriteUtf16(L"[a]\r\nk=\u0A0D\u0D0A\r\n");
  EXPECT_EQ(Read(L"a", L"k"), L"\u0A0D\u0D0A");
  ASSERT_EQ(Write(L"a", L"j", L"1"), TRUE);
  EXPECT_EQ(Bytes(), std::string(kUtf16Mark) + EncodeUtf16Le(L"[a]\r\nk=\u0A0D\u0D0A\r\nj=1\r\n"));
}

TEST_F(ProfileFile, Utf16FileWithAStrayLastByteTakesWrites) {
  // Damaged Unicode files whose byte count is odd: the stray byte once shifted every later write
  // by one byte, so writes reported success, never read back and piled up copies.
  const std::string damaged[] = {"\xFF\xFE\x41", "\xFF\xFE\x0A\x5B\x5D", "\xFF\xFE\x0A\x01\x0D\x5B\x0D\x3C\x5D"};
  for (const std::string& bytes : damaged) {
    WriteBytes(bytes);
    ASSERT_EQ(Write(L"S", L"key", L"value"), TRUE);
    EXPECT_EQ(Read(L"S", L"key"), L"value") << testing::PrintToString(bytes);
    const std::string afterFirst = Bytes();
    EXPECT_EQ(afterFirst.size() % 2, 0u);
    ASSERT_EQ(Write(L"S", L"key", L"value"), TRUE);
    EXPECT_EQ(Bytes(), afterFirst) << "a repeated write adds nothing";
  }
}

TEST_F(ProfileFile, UntouchedLinesKeepTheirBytes) {
  const std::string invalid = "[a]\r\nbroken=\xC3\x28\xFF\r\nk=1\r\n";
  WriteBytes(invalid);
  ASSERT_EQ(Write(L"a", L"k", L"2"), TRUE);
  EXPECT_EQ(Bytes(), "[a]\r\nbroken=\xC3\x28\xFF\r\nk=2\r\n");
}

TEST_F(ProfileFile, WritesReplaceTheFileAtomically) {
  WriteUtf8(L"[a]\r\nk=1\r\n");
  ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
  struct stat before {};
  ASSERT_EQ(stat(path_.c_str(), &before), 0);
  ASSERT_EQ(Write(L"a", L"k", L"2"), TRUE);
  struct stat after {};
  ASSERT_EQ(stat(path_.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);  // a new file renamed over the old one
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ProfileFile, FailedWriteReportsFalseAndKeepsTheFile) {
  EXPECT_EQ(WritePrivateProfileStringW(L"a", L"k", L"v", (wpath_ + L".d/x.ini").c_str()), FALSE);
  EXPECT_EQ(WritePrivateProfileStringW(nullptr, L"k", L"v", wpath_.c_str()), FALSE);
  EXPECT_FALSE(fs::exists(path_));
  EXPECT_EQ(Write(L"a", nullptr, nullptr), TRUE);  // nothing to delete creates nothing
  EXPECT_FALSE(fs::exists(path_));
}

// Taken as empty, the file would be written back holding the one key set.
TEST_F(ProfileFile, AFileThatIsThereButCannotBeReadIsNeverWrittenAndReportedOnce) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  std::vector<Case> cases = {
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  // Root reads a file whatever its mode.
  if (geteuid() != 0)
    cases.push_back({"a file without read permission", [](const fs::path& p) {
                       std::ofstream(p) << "[a]\nk=1\nother=2\n";
                       fs::permissions(p, fs::perms::none, fs::perm_options::replace);
                     }});
  std::vector<fs::path> reported;
  // The handler is also handed the files earlier tests of this process found.
  SetUnreadableFileHandler([&](const fs::path& file, SettingsFileFault fault, const std::error_code&) {
    if (file.parent_path() != folder_) return;
    EXPECT_EQ(fault, SettingsFileFault::kUnreadable);
    reported.push_back(file);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reported.clear();
    const fs::path file = folder_ / (std::string(c.what) + ".ini");
    const std::wstring wide = WideFromNative(file.string());
    c.make(file);
    const struct stat before = [&] {
      struct stat status {};
      EXPECT_EQ(stat(file.c_str(), &status), 0);
      return status;
    }();
    wchar_t buffer[kBufferChars];
    GetPrivateProfileStringW(L"a", L"k", L"<default>", buffer, kBufferChars, wide.c_str());
    EXPECT_STREQ(buffer, L"<default>");
    EXPECT_EQ(WritePrivateProfileStringW(L"a", L"k", L"3", wide.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringW(L"a", L"k", L"3", wide.c_str()), FALSE);
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(reported, std::vector<fs::path>{file});
    EXPECT_TRUE(IsLeftUnwritten(folder_ / "." / file.filename()));
  }
  SetUnreadableFileHandler(nullptr);
}

TEST_F(ProfileFile, ConcurrentWritersLoseNoKey) {
  constexpr int kThreads = 4;
  constexpr int kKeysEach = 25;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kKeysEach; ++i) {
        const std::wstring key = L"k" + std::to_wstring(t) + L"_" + std::to_wstring(i);
        Write(L"s", key.c_str(), std::to_wstring(i).c_str());
      }
    });
  }
  for (auto& writer : writers) writer.join();
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kKeysEach; ++i) {
      const std::wstring key = L"k" + std::to_wstring(t) + L"_" + std::to_wstring(i);
      EXPECT_EQ(Read(L"s", key.c_str()), std::to_wstring(i));
    }
  }
}

// A full disk passes: once space is freed the next change is kept. A read-only file system lasts:
// the file stays as it is for the rest of the run, even once it could be written again. Each is
// reported once, as what it is.
TEST_F(ProfileFile, OnlyAWriteFailureThatLastsLeavesTheFileUnwrittenForTheRun) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> fail;
    std::function<void(const fs::path& folder)> mend;
    bool lasts;
    SettingsFileFault reported;
  };
  const std::vector<Case> cases = {
      {"a full disk",
       [](const fs::path& folder) { std::ofstream(folder / "filler") << std::string(2 << 20, 'x'); },
       [](const fs::path& folder) { fs::remove(folder / "filler"); }, false, SettingsFileFault::kWriteFailed},
      {"a read-only file system",
       [](const fs::path& folder) {
         ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, "size=1m"), 0);
       },
       [](const fs::path& folder) { ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, "size=1m"), 0); },
       true, SettingsFileFault::kUnwritable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = folder_ / (c.lasts ? "lasting" : "passing");
    const SmallFileSystem disk(folder, 1);
    if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path path = folder / "setting.ini";
    const std::wstring file = WideFromNative(path.string());
    ASSERT_EQ(WritePrivateProfileStringW(L"a", L"k", L"1", file.c_str()), TRUE);
    // The handler also hears of the files of the cases before.
    std::vector<SettingsFileFault> reported;
    SetUnreadableFileHandler([&](const fs::path& noted, SettingsFileFault fault, const std::error_code&) {
      if (noted == path) reported.push_back(fault);
    });
    c.fail(folder);
    EXPECT_EQ(WritePrivateProfileStringW(L"a", L"k", L"2", file.c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileStringW(L"a", L"k", L"3", file.c_str()), FALSE);
    c.mend(folder);
    EXPECT_EQ(WritePrivateProfileStringW(L"a", L"k", L"4", file.c_str()), c.lasts ? FALSE : TRUE);
    wchar_t buffer[kBufferChars];
    GetPrivateProfileStringW(L"a", L"k", L"", buffer, kBufferChars, file.c_str());
    EXPECT_STREQ(buffer, c.lasts ? L"1" : L"4");
    EXPECT_EQ(reported, std::vector<SettingsFileFault>{c.reported});
    SetUnreadableFileHandler(nullptr);
  }
}
