#pragma once
// A scratch home with the program's data folder, and the raw "setting.ini" in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/paths/app_folders.h"
#include "platform/win32/profile/utf16le_text.h"
#include "tests/platform/win32/folders/ScratchHome.h"

class SettingFileTest : public ::testing::Test {
 protected:
  SettingFileTest() { EnsureAppFolders(); }

  std::filesystem::path IniPath() const { return home_.DataHome() / "VelmarisKorbLy" / "setting.ini"; }

  std::string ReadBytes() const {
    std::ifstream in(IniPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The file's text after its UTF-16LE byte-order mark.
  std::wstring ReadUtf16Text() const {
    const std::string bytes = ReadBytes();
    EXPECT_TRUE(bytes.starts_with("\xFF\xFE"));
    return DecodeUtf16Le(std::string_view(bytes).substr(2));
  }
  void WriteBytes(const std::string& bytes) const { std::ofstream(IniPath(), std::ios::binary) << bytes; }
  void WriteUtf16Text(const std::wstring& text) const { WriteBytes("\xFF\xFE" + EncodeUtf16Le(text)); }

  ScratchHome home_;
};
