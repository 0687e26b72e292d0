#pragma once
// A throw-away home folder for one test: HOME and the XDG base folders point into a new folder
// under /tmp while the object lives, so tests never read or write the real user's files.
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class ScratchHome {
 public:
  ScratchHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-home-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    Set("HOME", root_.string());
    Set("XDG_CONFIG_HOME", (root_ / ".config").string());
    Set("XDG_DATA_HOME", (root_ / ".local" / "share").string());
    for (const char* name : kUserDirVariables) Set(name, std::nullopt);
    std::filesystem::create_directories(root_ / ".config");
    std::filesystem::create_directories(root_ / ".local" / "share");
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  ~ScratchHome() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    std::error_code error;
    std::filesystem::remove_all(root_, error);
  }

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path ConfigHome() const { return root_ / ".config"; }
  std::filesystem::path DataHome() const { return root_ / ".local" / "share"; }

 private:
  static constexpr const char* kUserDirVariables[] = {"XDG_DESKTOP_DIR", "XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR",
                                                      "XDG_MUSIC_DIR",   "XDG_PICTURES_DIR",  "XDG_VIDEOS_DIR"};

  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!saved_.contains(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::filesystem::path root_;
  std::map<std::string, std::optional<std::string>> saved_;
};
