// The rename dialog over a scratch folder, typed into through XTest as a person would.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/filelist/file_list_texts.h"
#include "dialogs/rename/SDlgOptionRename.h"
#include "platform/kit/controls/edit/SEdit.h"
#include "tests/dialogs/dialogs_fixture.h"
#include "tests/support/qt_eventually.h"

namespace fs = std::filesystem;
using namespace SOUI;

namespace {

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class RenameDialog : public dialogs_test::DialogOnScreen {
 protected:
  void SetUp() override {
    DialogOnScreen::SetUp();
    folder_ = fs::temp_directory_path() / ("rename-dialog-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    DialogOnScreen::TearDown();
  }
  // A fresh folder holding a.mp4, c.mp4 and "noext" with their own contents.
  void Refill() {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove_all(entry.path());
    Write(folder_ / "a.mp4", "first");
    Write(folder_ / "c.mp4", "second");
    Write(folder_ / "noext", "third");
  }
  // Types `name` into the box and presses Enter.
  static void TypeName(SDlgBase& dlg, XTestInput& input, const std::string& name) {
    Click(dlg, input, L"edit_filename");
    input.Type(name);
    input.Key(XK_Return);
  }

  fs::path folder_;
};

TEST_F(RenameDialog, RenamesOnlyToAFreeLegalNameAndShowsWhyOtherwise) {
  struct Case {
    std::string name;
    const char* file;         // the file renamed
    const wchar_t* refusal;   // null: renamed
    const char* renamedTo;
  };
  std::vector<Case> cases = {
      {"b", "a.mp4", nullptr, "b.mp4"},
      {"renamed", "noext", nullptr, "renamed"},
      {"", "a.mp4", kRenameIllegalName, nullptr},
      {"   ", "a.mp4", kRenameIllegalName, nullptr},
      {"c", "a.mp4", kRenameTargetExists, nullptr},
      {"a", "a.mp4", kRenameTargetExists, nullptr},
  };
  for (char refused : std::string("\\/:*?\"<>|")) cases.push_back({std::string("x") + refused + "y", "a.mp4", kRenameIllegalName, nullptr});

  for (const Case& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\" for " + c.file);
    Refill();
    const std::wstring original = (folder_ / c.file).wstring();
    std::wstring path = original;
    SDlgOptionRename dialog(&path);
    const INT_PTR result = RunDialog(dialog, [&](SDlgBase& dlg, XTestInput& input) {
      EXPECT_EQ(dlg.FindChildByName2<SEdit>(L"edit_filename")->GetCueText(), fs::path(c.file).stem().wstring());
      TypeName(dlg, input, c.name);
      if (!c.refusal) return;
      EXPECT_TRUE(VELMARIS_WAIT_FOR(dlg.FindChildByName(L"edit_error")->GetWindowText() == c.refusal, 5000))
          << "shown: " << QString::fromStdWString(dlg.FindChildByName(L"edit_error")->GetWindowText()).toStdString();
      Click(dlg, input, L"btn_no");
    });
    if (c.refusal) {
      EXPECT_EQ(result, SDlgOptionRename::kClosed);
      EXPECT_EQ(path, original);
      EXPECT_EQ(Read(folder_ / "a.mp4"), "first");
      EXPECT_EQ(Read(folder_ / "c.mp4"), "second");
      EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
    } else {
      EXPECT_EQ(result, SDlgOptionRename::kRenamed);
      EXPECT_EQ(path, (folder_ / c.renamedTo).wstring());
      EXPECT_FALSE(fs::exists(original));
      EXPECT_TRUE(fs::exists(folder_ / c.renamedTo));
    }
  }
}

TEST_F(RenameDialog, CancelLeavesTheFileAndThePath) {
  Refill();
  std::wstring path = (folder_ / "a.mp4").wstring();
  SDlgOptionRename dialog(&path);
  const INT_PTR result = RunDialog(dialog, [](SDlgBase& dlg, XTestInput& input) {
    Click(dlg, input, L"edit_filename");
    input.Type("b");
    Click(dlg, input, L"btn_no");
  });
  EXPECT_EQ(result, SDlgOptionRename::kClosed);
  EXPECT_EQ(path, (folder_ / "a.mp4").wstring());
  EXPECT_TRUE(fs::exists(folder_ / "a.mp4"));
  EXPECT_FALSE(fs::exists(folder_ / "b.mp4"));
}

}  // namespace
