// Showing a recorded file in the file manager: the desktop's FileManager1 service on the user's
// bus is asked to show it selected; without that service the file's folder is opened instead.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/process/shell_execute.h"
#include "platform/win32/process/show_commands.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/qt_eventually.h"

namespace {

namespace fs = std::filesystem;

class FileManagerSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velmaris-select-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    // A stand-in opener early in PATH records what it was asked to open.
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened_.string() << ".part' && mv '"
                                    << opened_.string() << ".part' '" << opened_.string() << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    oldPath_ = std::getenv("PATH");
    ::setenv("PATH", (bin.string() + ":" + oldPath_).c_str(), 1);
    file_ = dir_ / "rec folder" / "clip #1.mp4";
    fs::create_directories(file_.parent_path());
    std::ofstream(file_) << "video";
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  static BOOL Select(const fs::path& file) {
    const std::vector<std::wstring> arguments{L"/select," + file.wstring()};
    SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_DEFAULT, nullptr, L"open", L"Explorer.exe",
                           &arguments, nullptr, SW_SHOW, nullptr, nullptr};
    return ShellExecuteExW(&info);
  }
  std::string Opened() const {
    std::ifstream in(opened_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  fs::path opened_ = fs::temp_directory_path() / ("velmaris-opened-" + std::to_string(::getpid()));
  fs::path file_;
  std::string oldPath_;
};

TEST_F(FileManagerSelect, AsksTheFileManagerOnTheUserBusElseOpensTheFolder) {
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().empty());
  // The user's bus of this process from now on (the connection is made on first use).
  ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  {
    NotingService fileManager;
    ASSERT_TRUE(fileManager.Register(bus.Address(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1"));
    ASSERT_TRUE(Select(file_));
    ASSERT_EVENTUALLY(!fileManager.calls.empty());
    EXPECT_EQ(fileManager.calls.front(),
              "ShowItems file://" + (dir_ / "rec%20folder/clip%20%231.mp4").string() + " ");
  }
  ASSERT_EVENTUALLY(!QDBusConnection::sessionBus().interface()->isServiceRegistered("org.freedesktop.FileManager1"));
  fs::remove(opened_);
  ASSERT_TRUE(Select(file_));
  ASSERT_EVENTUALLY(fs::exists(opened_));
  EXPECT_EQ(Opened(), (dir_ / "rec folder").string());
  fs::remove(opened_);
}

}  // namespace
