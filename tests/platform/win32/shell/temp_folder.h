#pragma once
// A fresh folder under the temporary folder for one test, removed with all it holds afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const char* leaf) const { return path_ / leaf; }
  std::wstring wide(const char* leaf = "") const { return (*leaf ? path_ / leaf : path_).wstring(); }

 private:
  std::filesystem::path path_;
};
