// What the confirmation before a list entry goes names and offers, for the things a list written
// elsewhere can name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/filelist/DeletePrompt.h"
#include "app/helpers/text_conversions.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace fs = std::filesystem;

namespace {

TEST(DeletePrompt, OnlyARegularFileOfARecordedKindIsOfferedAndOnlyARecordingFolderHidesThePath) {
  ScratchHome home;
  const fs::path out = home.Root() / "Videos" / "out";
  const fs::path other = home.Root() / "Documents";
  fs::create_directories(out / "inner");
  fs::create_directories(other / "folder.mp4");
  for (const fs::path& file : {out / "rec.mp4", out / "shot.PNG", out / "notes.txt", out / "inner" / "rec.mp4",
                               other / "thesis.docx", other / "holiday.mkv", home.Root() / ".ssh_id_ed25519"})
    std::ofstream(file) << "x";
  fs::create_symlink(other / "thesis.docx", out / "link.mp4");
  const std::vector<std::wstring> folders = {Utf8StringToWide(out.string()) + L"/", L""};

  const struct {
    fs::path path;
    std::wstring name;  // empty: the whole path
    bool folder;
    bool offered;
  } cases[] = {
      {out / "rec.mp4", L"rec", false, true},
      {out / "shot.PNG", L"shot", false, true},
      {out / "notes.txt", L"notes", false, false},
      {out / "link.mp4", L"link", false, false},
      {out / "gone.mp4", L"gone", false, false},
      {out / "inner" / "rec.mp4", L"", false, true},
      {out / ".." / "out" / "rec.mp4", L"", false, true},
      {other / "thesis.docx", L"", false, false},
      {other / "holiday.mkv", L"", false, true},
      {other / "folder.mp4", L"", true, false},
      {home.Root() / ".ssh_id_ed25519", L"", false, false},
      {"/dev/null", L"", false, false},
      {"relative.mp4", L"", false, false},
      {"out/rec.mp4", L"", false, false},
  };
  // Relative entries name nothing, whatever lies in the working folder.
  struct WorkingFolder {
    fs::path former = fs::current_path();
    ~WorkingFolder() { fs::current_path(former); }
  } workingFolder;
  fs::current_path(home.Root() / "Videos");
  std::ofstream(home.Root() / "Videos" / "relative.mp4") << "x";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    const std::wstring path = Utf8StringToWide(c.path.string());
    const DeletePrompt prompt = MakeDeletePrompt(path, folders);
    EXPECT_EQ(prompt.name, c.name.empty() ? path : c.name);
    EXPECT_EQ(prompt.wholePath, c.name.empty());
    EXPECT_EQ(prompt.folder, c.folder);
    EXPECT_EQ(prompt.offerDeleteFile, c.offered);
  }
  // Without recording folders every entry shows its whole path.
  EXPECT_EQ(MakeDeletePrompt(Utf8StringToWide((out / "rec.mp4").string()), {}).name,
            Utf8StringToWide((out / "rec.mp4").string()));
}

}  // namespace
