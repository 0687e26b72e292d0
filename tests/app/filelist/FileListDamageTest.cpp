// A recorded-file list damaged on disk keeps the entries read whole before the damage, keeps the
// damaged file beside it and reports it, then is written anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/filelist/CAdapterListFile.h"
#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "platform/win32/profile/atomic_file.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace fs = std::filesystem;

namespace {

class DamagedFileList : public ::testing::Test {
 protected:
  std::string Listed(const std::string& name) {
    const fs::path path = home_.Root() / name;
    std::ofstream(path) << "x";
    return path.string();
  }
  // The copies kept beside the data file, by name.
  std::vector<fs::path> Copies() const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(home_.Root()))
      if (entry.path().filename().string().starts_with("data-info-files.xml.damaged-")) copies.push_back(entry.path());
    std::sort(copies.begin(), copies.end());
    return copies;
  }
  std::vector<std::string> DataLog() const {
    std::ifstream in(WideToOem(GetDataLogPath()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchHome home_;
  fs::path data_ = home_.Root() / "data-info-files.xml";
};

std::string Item(const std::string& path) { return "<item path=\"" + path + "\" time=\"00:00:01\" duration=\"1\" />"; }

TEST_F(DamagedFileList, WholeEntriesBeforeTheDamageStayAndTheDamagedFileIsKept) {
  const std::string a = Listed("a.mp4"), b = Listed("b.mp4"), c = Listed("c.mp4");
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> kept;
  } cases[] = {
      {"cut inside the last entry", "<content>" + Item(a) + Item(b) + "<item path=\"" + c + "\" ti", {a, b}},
      {"cut after a whole entry", "<content>" + Item(a) + Item(b), {a, b}},
      {"garbage between entries", "<content>" + Item(a) + "<<>>" + Item(b) + "</content>", {a}},
      {"cut inside the root", "<cont", {}},
      {"mismatched end", "<content>" + Item(a) + "</list>", {a}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const fs::path& copy : Copies()) fs::remove(copy);
    fs::remove(WideToOem(GetDataLogPath()));
    ASSERT_TRUE(WriteFileAtomically(data_, k.bytes));

    CAdapterListFile list(Utf8StringToWide(data_.string()));
    std::vector<std::string> paths;
    for (const FileListItem& item : list.GetItems()) paths.push_back(WideToUtf8(item.path));
    EXPECT_EQ(paths, k.kept);

    const std::vector<fs::path> copies = Copies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadWholeFile(copies[0]), k.bytes);
    // Written anew at once with what was kept: the next start finds it whole.
    EXPECT_EQ(CAdapterListFile(Utf8StringToWide(data_.string())).getCount(), static_cast<int>(k.kept.size()));
    EXPECT_EQ(Copies().size(), 1u);
    const std::vector<std::string> log = DataLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find(data_.string()), std::string::npos) << log[0];
    EXPECT_NE(log[0].find(copies[0].string()), std::string::npos) << log[0];
  }
}

TEST_F(DamagedFileList, ALaterDamageNeverReplacesAnEarlierCopy) {
  const std::string a = Listed("a.mp4");
  const std::string first = "<content>" + Item(a) + "<item";
  const std::string second = "<content>" + Item(a) + "<<";
  for (const std::string& bytes : {first, second}) {
    ASSERT_TRUE(WriteFileAtomically(data_, bytes));
    CAdapterListFile list(Utf8StringToWide(data_.string()));
    EXPECT_EQ(list.getCount(), 1);
  }
  const std::vector<fs::path> copies = Copies();
  ASSERT_EQ(copies.size(), 2u);
  std::vector<std::string> kept{ReadWholeFile(copies[0]).value_or(""), ReadWholeFile(copies[1]).value_or("")};
  std::sort(kept.begin(), kept.end());
  std::vector<std::string> written{first, second};
  std::sort(written.begin(), written.end());
  EXPECT_EQ(kept, written);
}

}  // namespace
