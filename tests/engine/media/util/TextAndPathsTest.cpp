#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <memory>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/media/util/mc_log.h"
#include "engine/media/util/mc_paths.h"
#include "engine/media/util/mc_strings.h"
#include "engine/media/util/mc_text.h"
#include "tests/engine/media/support/TempFolder.h"

namespace {

struct SplitCase {
  std::wstring text;
  std::vector<std::wstring> pieces;
};

TEST(MediaText, SplitsCommaLists) {
  const SplitCase cases[] = {
      {L"", {}},
      {L"mp3", {L"mp3"}},
      {L"mov,mp4", {L"mov", L"mp4"}},
      {L"mov,mp4,m4a", {L"mov", L"mp4", L"m4a"}},
      {L"a,,b", {L"a", L"", L"b"}},
      {L"a,", {L"a", L""}},
  };
  for (const auto& c : cases) EXPECT_EQ(MCSplitWString(c.text, L","), c.pieces) << c.text;
}

TEST(MediaText, FormatsSizesInBinaryUnitsUpToGigabytes) {
  const std::pair<std::int64_t, std::wstring> cases[] = {
      {0, L"0.00 B"},
      {1023, L"1023.00 B"},
      {1536, L"1.50 KB"},
      {1073741824, L"1.00 GB"},
      {2LL << 40, L"2048.00 GB"},
      {-1, L""},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatSizeText(bytes), text) << bytes;
}

TEST(MediaText, SizesKeepTheDecimalPointUnderAnyLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  const std::wstring text = FormatSizeText(1536);
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, L"1.50 KB");
}

TEST(MediaText, LogsWideTextAsUtf8) {
  FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  std::fputs("narrow first;", stream);  // the stream stays byte-oriented
  const auto log = [stream](const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    PrintLogFileW(stream, format, args);
    va_end(args);
  };
  log(L"%ls=%d", L"\u6807\u9898", 7);
  std::rewind(stream);
  char buffer[64] = {};
  std::fread(buffer, 1, sizeof buffer - 1, stream);
  std::fclose(stream);
  EXPECT_STREQ(buffer, "narrow first;\xE6\xA0\x87\xE9\xA2\x98=7");
}

TEST(MediaText, TellsAsciiAndBrokenUtf8FromUtf8) {
  const std::pair<std::string, bool> cases[] = {
      {"", true},
      {"Some Artist", true},
      {"\xE4\xB8\xAD\xE6\x96\x87", false},  // 中文 in UTF-8
      {"caf\xC3\xA9", false},
      {"\xC4\xE3\xBA\xC3", true},  // 你好 in GBK
      {"\xE4\xB8", true},          // cut off by the end
      {"a\x80", true},             // continuation byte without a lead
      {"\xF8\x88\x80\x80\x80", false},  // five-byte form still counts as well-formed
      {"\xFE", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsAsciiOrNotUtf8(text), expected) << text;
}

TEST(MediaText, ConvertsBetweenUtf8WideAndOem) {
  const std::string utf8 = "\xE6\xA0\x87\xE9\xA2\x98 title";  // 标题
  EXPECT_EQ(MCUtf8ToWide(utf8), L"\u6807\u9898 title");
  EXPECT_EQ(MCWideToUtf8(L"\u6807\u9898 title"), utf8);
  EXPECT_EQ(MCOemToUtf8(MCUtf8ToOem(utf8)), utf8);
  EXPECT_EQ(MCOemToWide(MCWideToOem(L"\u00e9t\u00e9")), L"\u00e9t\u00e9");
  EXPECT_EQ(MCUtf8ToWide(std::string("ab\0cd", 5)), L"ab");  // narrow text ends at its first zero
}

TEST(MediaText, ReadsBytesAndFindsCharacters) {
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04};
  EXPECT_EQ(ReadUInt32BE(bytes, 0), 0x01020304u);
  std::uint32_t native = 0;
  std::memcpy(&native, bytes, 4);
  EXPECT_EQ(ReadUInt32BE(bytes, kReadNativeOrder), native);
  EXPECT_EQ(ReadUInt32BE(nullptr, 0), 0u);

  EXPECT_EQ(FindLastChar("a/b/c", '/'), 3);
  EXPECT_EQ(FindLastChar("abc", '/'), -1);
  EXPECT_EQ(FindLastChar(std::string(), '/'), -1);
  std::unique_ptr<char[]> text(MCCharToText('x'));
  EXPECT_STREQ(text.get(), "x");

  std::string upper(3, ' ');
  const std::string source = "mp4";
  TransformChars(source.begin(), source.end(), upper.begin(), ::toupper);
  EXPECT_EQ(upper, "MP4");
}

TEST(MediaPaths, TakesExtensionStemAndFolder) {
  struct Case {
    std::string path, extension, stem, folder;
  };
  const Case cases[] = {
      {"/home/u/Videos/rec.mp4", "mp4", "rec", "/home/u/Videos"},
      {"/home/u/clip.final.mkv", "mkv", "clip.final", "/home/u"},
      {"name", "", "name", "name"},
      // The extension is searched in the whole path, so a dotted folder lends its dot.
      {"/home/u/v1.0/take", "0/take", "take", "/home/u/v1.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MCGetFileExtA(c.path), c.extension) << c.path;
    EXPECT_EQ(MCGetFileExtW(MCUtf8ToWide(c.path)), MCUtf8ToWide(c.extension)) << c.path;
    EXPECT_EQ(MCGetFileStemA(c.path), c.stem) << c.path;
    EXPECT_EQ(MCGetFileStemW(MCUtf8ToWide(c.path)), MCUtf8ToWide(c.stem)) << c.path;
    EXPECT_EQ(MCGetFileDirA(c.path), c.folder) << c.path;
  }
}

TEST(MediaPaths, ReadsFileSizes) {
  TempFolder folder;
  const std::string file = folder.File("size.bin");
  std::ofstream(file, std::ios::binary) << std::string(12345, 'x');
  EXPECT_EQ(MCGetFileSize(MCUtf8ToWide(file)), 12345);
  EXPECT_EQ(MCGetFileSize(MCUtf8ToWide(folder.File("missing.bin"))), 0);
}

TEST(MediaPaths, CountsNumberTexts) {
  const long first = std::stol(MCNextNumberText());
  EXPECT_EQ(MCNextNumberText(), std::to_wstring(first + 1));
}

TEST(MediaPaths, MakesUniqueNamesBesideTheSource) {
  TempFolder folder;
  const std::wstring dir = MCUtf8ToWide(folder.Path());
  const std::wstring source = dir + L"/clip.mp4";
  EXPECT_EQ(MCMakeUniqueName(true, source), source);  // a free name is kept (and reserved)
  ASSERT_TRUE(std::filesystem::exists(folder.File("clip.mp4")));
  EXPECT_EQ(MCMakeUniqueName(true, source), dir + L"/clip_convert.mp4");
  EXPECT_EQ(MCMakeUniqueName(true, source), dir + L"/clip_convert0.mp4");
  EXPECT_EQ(MCMakeUniqueName(true, source), dir + L"/clip_convert1.mp4");
  EXPECT_EQ(MCMakeUniqueName(false, source), dir + L"/clip0.mp4");
  EXPECT_TRUE(std::filesystem::exists(folder.File("clip_convert1.mp4")));
}

TEST(MediaPaths, UniqueNamesNeverRepeatAcrossThreads) {
  TempFolder folder;
  const std::wstring source = MCUtf8ToWide(folder.File("same.mkv"));
  std::ofstream(folder.File("same.mkv")) << "x";
  constexpr int kThreads = 4, kEach = 25;
  std::vector<std::wstring> names[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) names[t].push_back(MCMakeUniqueName(true, source));
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<std::wstring> all;
  for (const auto& list : names) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kEach));
  EXPECT_EQ(all.count(source), 0u);
}

}  // namespace
