// The catcher's loader from the program folder: three failures each say what went wrong and the
// program runs on; the real module loads without a word.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/dialogs/message_box_responder.h"
#include "services/crash/CCatchHelperDll.h"

namespace {

namespace fs = std::filesystem;

struct ShownBox {
  std::wstring text;
  std::wstring caption;
};

class CatchHelperDll : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxResponder([this](const std::wstring& text, const std::wstring& caption, UINT) {
      boxes_.push_back({text, caption});
      return 1;
    });
  }
  void TearDown() override { SetMessageBoxResponder({}); }

  std::vector<ShownBox> boxes_;
};

TEST_F(CatchHelperDll, EachBrokenModuleShowsItsOwnBoxAndLeavesNoInterface) {
  struct Case {
    const wchar_t* module;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"missing_module.dll", L"无法加载DLL,missing_module.dll"},
      {L"without_export.dll", L"无法获取导出函数,getBLLDumpCatchMgrExportInterface"},
      {L"null_export.dll", L"函数返回空,getBLLDumpCatchMgrExportInterface"},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    CCatchHelperDll loader(c.module);
    EXPECT_EQ(loader.GetInterface(), nullptr) << c.text;
    ASSERT_EQ(boxes_.size(), 1u) << c.text;
    EXPECT_EQ(boxes_[0].text, c.text);
    EXPECT_EQ(boxes_[0].caption, L"提示");
    boxes_.clear();
    EXPECT_FALSE(loader.Load()) << c.text;
    EXPECT_EQ(boxes_.size(), 1u) << "Load tells again: " << c.text;
    EXPECT_TRUE(loader.Release());
  }
}

TEST_F(CatchHelperDll, TheRealCatcherLoadsSilentlyAndFreeingItForgetsItsInterface) {
  CCatchHelperDll loader;
  ASSERT_NE(loader.GetInterface(), nullptr);
  EXPECT_NE(loader.GetInterface()->GetDumpCatchMgr(), nullptr);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(loader.FreeModule());
  EXPECT_EQ(loader.GetInterface(), nullptr);
  EXPECT_TRUE(loader.FreeModule()) << "nothing loaded";
  EXPECT_TRUE(loader.Load());
  EXPECT_NE(loader.GetInterface(), nullptr);
  loader.ResetFields();
  EXPECT_EQ(loader.GetInterface(), nullptr);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CatchHelperDll, ACatcherPlantedInTheWorkingDirectoryIsNotLoaded) {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path dir = fs::temp_directory_path() / ("planted-catcher-" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::copy_file(program / "catchhelper.so", dir / "planted_catcher.so", fs::copy_options::overwrite_existing);
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  CCatchHelperDll loader(L"planted_catcher.dll");
  fs::current_path(before);
  fs::remove_all(dir);
  EXPECT_EQ(loader.GetInterface(), nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, L"无法加载DLL,planted_catcher.dll");
}

}  // namespace
