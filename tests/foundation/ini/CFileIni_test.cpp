#include "foundation/ini/CFileIni.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <unistd.h>

#include <clocale>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/ini/ini_values.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/profile/profile.h"
#include "platform/win32/profile/utf16le_text.h"
#include "platform/win32/shell/native_text.h"

namespace {

namespace fs = std::filesystem;

class IniFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmaris-cfileini-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    path_ = folder_ / "setting.ini";
    ini_.SetFile(WideFromNative(path_.string()).c_str());
    ini_.SetSection(L"main");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The value as the file holds it, read past the class.
  std::wstring RawValue(const wchar_t* key) {
    wchar_t buffer[1024] = {};
    GetPrivateProfileStringW(ini_.GetSection(), key, L"<none>", buffer, 1024, ini_.GetFile());
    return buffer;
  }
  void SetRaw(const wchar_t* key, const wchar_t* value) {
    WritePrivateProfileStringW(ini_.GetSection(), key, value, ini_.GetFile());
  }

  fs::path folder_;
  fs::path path_;
  CFileIni ini_;
};

}  // namespace

TEST_F(IniFile, SetFileCreatesAnEmptyUtf16FileAndKeepsExistingOnes) {
  EXPECT_EQ(ReadWholeFile(path_), std::string("\xFF\xFE"));
  std::ofstream(folder_ / "old.ini", std::ios::binary) << "[a]\r\nk=v\r\n";
  CFileIni other;
  other.SetFile(WideFromNative((folder_ / "old.ini").string()).c_str());
  EXPECT_EQ(ReadWholeFile(folder_ / "old.ini"), std::string("[a]\r\nk=v\r\n"));
  EXPECT_EQ(std::wstring(ini_.GetSection()), L"main");
  ini_.SetExtra(L"extra");
  EXPECT_EQ(std::wstring(ini_.GetExtra()), L"extra");
}

TEST_F(IniFile, TypedValuesRoundTripThroughAUtf16File) {
  ASSERT_TRUE(ini_.SetString(L"out_dir", L"/home/u/视频/Velmaris(联运版)"));
  ASSERT_TRUE(ini_.SetInt(L"fps", -30));
  ASSERT_TRUE(ini_.SetInt64(L"size", -9000000000123LL));
  ASSERT_TRUE(ini_.SetBool(L"on", true));
  ASSERT_TRUE(ini_.SetEnable(false));
  ASSERT_TRUE(ini_.SetFloat(L"scale", 1.5f));
  ASSERT_TRUE(ini_.SetAudioQuality(0.25));
  ASSERT_TRUE(ini_.SetList(L"list", {L"", L"a", L"", L"b"}));

  EXPECT_EQ(ini_.GetString(L"out_dir", L""), L"/home/u/视频/Velmaris(联运版)");
  EXPECT_EQ(ini_.GetInt(L"fps", 0), -30);
  EXPECT_EQ(ini_.GetIntValue(L"fps", 0), -30);
  EXPECT_EQ(ini_.GetInt64(L"size", 0), -9000000000123LL);
  EXPECT_TRUE(ini_.GetBool(L"on", false));
  EXPECT_FALSE(ini_.GetBool(L"enable", true));
  EXPECT_FLOAT_EQ(ini_.GetFloat(L"scale", 0), 1.5f);
  EXPECT_DOUBLE_EQ(ini_.GetAudioQuality(0), 0.25);
  EXPECT_EQ(ini_.GetList(L"list", L","), (std::vector<std::wstring>{L"a", L"", L"b"}));

  EXPECT_EQ(RawValue(L"size"), L"-9000000000123");
  EXPECT_EQ(RawValue(L"on"), L"1");
  EXPECT_EQ(RawValue(L"enable"), L"0");
  EXPECT_EQ(RawValue(L"scale"), L"1.500000");
  EXPECT_EQ(RawValue(L"audio_quality"), L"0.250000");
  EXPECT_EQ(RawValue(L"list"), L"a,,b");
  const std::string bytes = ReadWholeFile(path_).value_or("");
  ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
  EXPECT_TRUE(DecodeUtf16Le(bytes.substr(2)).starts_with(L"[main]\r\nout_dir=/home/u/视频/Velmaris(联运版)\r\n"));
}

TEST_F(IniFile, ReadsFallBackOnlyForMissingOrEmptyText) {
  SetRaw(L"word", L"abc");
  SetRaw(L"empty", L"");
  SetRaw(L"two", L"2");
  SetRaw(L"zero", L"0");
  SetRaw(L"minus", L"-1");
  SetRaw(L"big", L"99999999999");
  EXPECT_EQ(ini_.GetInt(L"word", 7), 0);
  EXPECT_EQ(ini_.GetInt(L"missing", 7), 7);
  EXPECT_EQ(ini_.GetInt(L"empty", 7), 7);
  EXPECT_EQ(ini_.GetInt(L"big", 0), 2147483647);
  EXPECT_TRUE(ini_.GetBool(L"two", false));
  EXPECT_FALSE(ini_.GetBool(L"zero", true));
  EXPECT_FALSE(ini_.GetBool(L"minus", true));
  EXPECT_TRUE(ini_.GetBool(L"missing", true));
  EXPECT_EQ(ini_.GetString(L"empty", L"fallback"), L"fallback");
  EXPECT_FLOAT_EQ(ini_.GetFloat(L"word", 3.0f), 0.0f);
}

TEST_F(IniFile, StringsAreReadUpTo259Characters) {
  const std::wstring text(300, L'x');
  ASSERT_TRUE(ini_.SetString(L"long", text));
  EXPECT_EQ(ini_.GetString(L"long", L""), text.substr(0, 259));
}

struct ListCase {
  const wchar_t* text;
  const wchar_t* delimiter;
  std::vector<std::wstring> pieces;
};

TEST_F(IniFile, ListsKeepEveryPieceAndTrimOneKindAtATime) {
  const std::vector<ListCase> cases = {
      {L" a ,,b,", L",", {L"a", L"", L"b", L""}},
      {L"\"   \"", L",", {L""}},  // blanks only; quotes keep them in the file
      {L"\"\t x\"", L",", {L" x"}},
      {L"a;b,c", L";,", {L"a", L"b", L"c"}},
      {L"a,b", L"", {L"a,b"}},
  };
  for (const ListCase& c : cases) {
    SetRaw(L"list", c.text);
    EXPECT_EQ(ini_.GetList(L"list", c.delimiter), c.pieces) << NativeFromWide(c.text);
  }
  SetRaw(L"list", L"");
  EXPECT_TRUE(ini_.GetList(L"list", L",").empty());
  // Line ends cannot stand in an INI line; the trimming still treats them one kind at a time.
  EXPECT_EQ(SplitListText(L"a\r\n,b\n\r", L","), (std::vector<std::wstring>{L"a\r", L"b"}));
  EXPECT_TRUE(ini_.GetList(L"missing", L",").empty());
}

TEST_F(IniFile, NumbersKeepTheirDecimalPointUnderACommaLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/setup generates de_DE.UTF-8";
  wchar_t probe[32];
  std::swprintf(probe, 32, L"%f", 1.5);
  const std::wstring localForm = probe;
  const bool written = ini_.SetFloat(L"scale", 1.5f) && ini_.SetAudioQuality(0.125);
  const float scale = ini_.GetFloat(L"scale", 0);
  const double quality = ini_.GetAudioQuality(0);
  std::setlocale(LC_ALL, saved.c_str());

  EXPECT_EQ(localForm, L"1,500000");  // the locale really is in force
  ASSERT_TRUE(written);
  EXPECT_EQ(RawValue(L"scale"), L"1.500000");
  EXPECT_EQ(RawValue(L"audio_quality"), L"0.125000");
  EXPECT_FLOAT_EQ(scale, 1.5f);
  EXPECT_DOUBLE_EQ(quality, 0.125);
}
