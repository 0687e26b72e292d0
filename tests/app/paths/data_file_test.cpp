// The data files' reader and writer on real files: what lies at the path, entries past the bound,
// a file far too large, cut last entries and entries nested far deeper than the program writes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/helpers/text_conversions.h"
#include "app/paths/app_data_files.h"
#include "app/paths/app_folders.h"
#include "app/paths/data_file_read.h"
#include "app/paths/data_file_write.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

namespace fs = std::filesystem;

class DataFile : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(WideToOem(GetAppDataDir())); }

  fs::path Path(const std::string& name) const { return fs::path(WideToOem(GetAppDataDir())) / name; }
  static std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::string Log() const { return Bytes(WideToOem(GetDataLogPath())); }
  std::vector<fs::path> Copies(const fs::path& file) const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
      if (entry.path().filename().string().starts_with(file.filename().string() + ".damaged-"))
        copies.push_back(entry.path());
    return copies;
  }

  ScratchHome home_;
};

size_t Entries(const pugi::xml_document& doc) {
  size_t count = 0;
  for (pugi::xml_node entry : doc.document_element().children()) count += entry.type() == pugi::node_element;
  return count;
}

TEST_F(DataFile, OnlyNothingAtThePathIsMissingAndWhatCannotBeReadIsNeverWrittenOver) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    DataFileState state;
  };
  std::vector<Case> cases = {
      {"nothing", [](const fs::path&) {}, DataFileState::kMissing},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, DataFileState::kDamaged},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, DataFileState::kDamaged},
  };
  // Root reads a file whatever its mode.
  if (geteuid() != 0)
    cases.push_back({"a file without read permission", [](const fs::path& p) {
                       std::ofstream(p) << "<content><item/></content>";
                       fs::permissions(p, fs::perms::owner_write, fs::perm_options::replace);
                     },
                     DataFileState::kDamaged});
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Path("data-" + std::to_string(n++) + ".xml");
    c.make(file);
    const fs::file_type type = fs::symlink_status(file).type();
    pugi::xml_document doc;
    EXPECT_EQ(ReadDataFile(Utf8StringToWide(file.string()), doc, L"list"), c.state);
    EXPECT_FALSE(doc.first_child());
    const bool logged = Log().find("list " + file.string() + " cannot be read") != std::string::npos;
    EXPECT_EQ(logged, c.state == DataFileState::kDamaged) << Log();
    EXPECT_TRUE(Copies(file).empty());
    errno = 0;
    const bool written = WriteDataFile(Utf8StringToWide(file.string()), "<content />");
    EXPECT_EQ(written, c.state == DataFileState::kMissing);
    if (written) continue;
    EXPECT_EQ(errno, EACCES);
    // Under another spelling of its path as well.
    EXPECT_FALSE(WriteDataFile(Utf8StringToWide((file.parent_path() / "." / file.filename()).string()), "<content />"));
    EXPECT_EQ(fs::symlink_status(file).type(), type);
  }
}

TEST_F(DataFile, EntriesPastTheBoundAreLeftToTheCopy) {
  const fs::path file = Path("data-list.xml");
  const std::string bytes = "<content><item n=\"1\"/><!-- note --><item n=\"2\"/><item n=\"3\"/><item n=\"4\"/></content>";
  std::ofstream(file) << bytes;
  pugi::xml_document doc;
  EXPECT_EQ(ReadDataFile(Utf8StringToWide(file.string()), doc, L"list", {}, 2), DataFileState::kDamaged);
  EXPECT_EQ(Entries(doc), 2u);
  EXPECT_STREQ(doc.document_element().last_child().attribute("n").value(), "2");
  const std::vector<fs::path> copies = Copies(file);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Bytes(copies[0]), bytes);
  EXPECT_NE(Log().find("holds 4 entries"), std::string::npos) << Log();

  // At the bound the file is read as it is.
  doc.reset();
  EXPECT_EQ(ReadDataFile(Utf8StringToWide(file.string()), doc, L"list", {}, 4), DataFileState::kRead);
  EXPECT_EQ(Entries(doc), 4u);
}

TEST_F(DataFile, AFileFarLargerThanTheProgramWritesIsNotRead) {
  const fs::path file = Path("data-list.xml");
  std::ofstream(file) << "<content><item/>";
  fs::resize_file(file, kLargestDataFileBytes + 1);
  pugi::xml_document doc;
  EXPECT_EQ(ReadDataFile(Utf8StringToWide(file.string()), doc, L"list"), DataFileState::kDamaged);
  EXPECT_FALSE(doc.first_child());
  EXPECT_EQ(Copies(file).size(), 1u);
  EXPECT_NE(Log().find("far more than the program writes"), std::string::npos) << Log();
}

TEST_F(DataFile, ACutLastEntryStaysOnlyWhenItWasReadWhole) {
  const struct {
    const char* bytes;
    size_t kept;
  } cases[] = {
      {"<content><item a=\"1\"/><item a=\"2\"/></cont", 2},
      {"<content><item a=\"1\"/><item a=\"x>y\" b='>'/><it", 2},
      {"<content><item a=\"1\"/><item><sub/><!-- > --><![CDATA[>]]><?pi >?></item></con", 2},
      {"<content><item a=\"1\"/><item><sub/></ite", 1},
      {"<content><item a=\"1\"/><item><sub b=\"1\"></sub><sub/>", 1},
      {"<content><item a=\"1\"/><item b=\"2>", 1},
      {"<content><item a=\"1\"/><item b=\"2\">text > more", 1},
  };
  const fs::path file = Path("data-list.xml");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(file, std::ios::trunc) << c.bytes;
    pugi::xml_document doc;
    EXPECT_EQ(ReadDataFile(Utf8StringToWide(file.string()), doc, L"list"), DataFileState::kDamaged);
    EXPECT_EQ(Entries(doc), c.kept);
  }
}

std::string Nested(size_t levels) {
  std::string text;
  text.reserve(levels * 3);
  for (size_t i = 0; i < levels; ++i) text += "<a>";
  return text;
}

// Freed or walked one call per level, any of these would overflow the stack.
TEST_F(DataFile, EntriesNestedFarDeeperThanWrittenAreDroppedWithoutWalkingThem) {
  constexpr size_t kLevels = 262144;
  const std::string whole = "<item a=\"1\"><sub/></item>";
  std::string closed;
  for (size_t i = 0; i < kLevels; ++i) closed += "</a>";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> entriesUnder;
    size_t most;
    size_t kept;
    const char* logged;
  } cases[] = {
      {"cut inside the last entry", "<content>" + whole + "<item path=\"x\">" + Nested(kLevels), {}, 100, 1,
       "1 entries read before it are kept"},
      {"a whole entry between others", "<content>" + whole + "<item>" + Nested(kLevels) + closed + "</item>" + whole +
                                           "</content>",
       {}, 100, 2, "1 entries nested deeper than the program writes are dropped"},
      {"past the bound", "<content><task>" + whole + "<item>" + Nested(kLevels) + closed + "</item></task></content>",
       {"task"}, 1, 1, "1 entries nested deeper than the program writes are dropped"},
      {"beside the entries", "<content><note>" + Nested(kLevels) + closed + "</note><task>" + whole +
                                 "</task></content>",
       {"task"}, 100, 1, "nested deeper than the program writes"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = Path("deep-" + std::to_string(n++) + ".xml");
    std::ofstream(file, std::ios::binary) << c.bytes;
    pugi::xml_document doc;
    EXPECT_EQ(ReadDataFile(Utf8StringToWide(file.string()), doc, L"list", c.entriesUnder, c.most),
              DataFileState::kDamaged);
    pugi::xml_node entries = doc.document_element();
    for (const std::string& name : c.entriesUnder) entries = entries.child(name.c_str());
    size_t kept = 0;
    for (pugi::xml_node entry : entries.children()) {
      std::ostringstream text;
      entry.print(text, "", pugi::format_raw);
      EXPECT_EQ(text.str(), whole);
      ++kept;
    }
    EXPECT_EQ(kept, c.kept);
    ASSERT_EQ(Copies(file).size(), 1u);
    EXPECT_EQ(Bytes(Copies(file)[0]), c.bytes);
    EXPECT_NE(Log().find(c.logged), std::string::npos) << Log().substr(0, 2000);
  }
}

}  // namespace
