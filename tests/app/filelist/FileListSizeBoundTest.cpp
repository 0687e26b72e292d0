// The list never writes a data file its own reader would set aside at the next start: a list
// read whole near the reader's size bound is written back within it. (Entries on a drive not
// mounted stay in the list: the next start keeps every entry the reader takes.)
#include <gtest/gtest.h>
#include <stdlib.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/filelist/CAdapterListFile.h"
#include "app/paths/data_file_read.h"
#include "app/paths/data_file_write.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/shell/native_text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 1000000;

// Left by another program: each entry only its path, on a drive not mounted now (kept, as out of
// reach), about 54 bytes an entry.
std::string TerseList() {
  std::string bytes = "<content>";
  bytes.reserve(static_cast<size_t>(kEntries) * 56);
  char entry[80];
  for (int n = 0; n < kEntries; ++n) {
    std::snprintf(entry, sizeof entry, "<item path=\"/media/absent-drive/Videos/%07d.mp4\"/>", n);
    bytes += entry;
  }
  return bytes + "</content>";
}

TEST(FileListSizeBound, AListOfAMillionTerseEntriesIsWrittenBackSoThatItLoadsWholeAgain) {
  std::string pattern = (fs::path(::testing::TempDir()) / "filelist-bound-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path data = dir / "data-info-files.xml";
  const std::string terse = TerseList();
  ASSERT_LT(terse.size(), kLargestDataFileBytes);
  ASSERT_TRUE(WriteFileAtomically(data, terse));

  const std::wstring path = WideFromNative(data.string());
  // Written back as the list goes.
  ASSERT_EQ(CAdapterListFile(path).getCount(), kEntries);
  EXPECT_LE(fs::file_size(data), kLargestDataFileBytes);
  // The next start's reader takes it whole, every entry with its path.
  pugi::xml_document doc;
  ASSERT_EQ(ReadDataFile(path, doc, L"recorded-file list"), DataFileState::kRead);
  int read = 0;
  pugi::xml_node last;
  for (pugi::xml_node item : doc.child("content").children("item")) ++read, last = item;
  EXPECT_EQ(read, kEntries);
  EXPECT_STREQ(last.attribute("path").as_string(), "/media/absent-drive/Videos/0999999.mp4");
  // Nothing was set aside as damaged.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  fs::remove_all(dir);
}

// Whatever the list holds, a file past the bound is not written: the one on disk stays loadable.
TEST(FileListSizeBound, BytesPastTheReadersBoundAreNeverWritten) {
  std::string pattern = (fs::path(::testing::TempDir()) / "filelist-bound-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::wstring data = WideFromNative((dir / "data.xml").string());
  ASSERT_TRUE(WriteDataFile(data, "<content/>"));
  EXPECT_FALSE(WriteDataFile(data, std::string(kLargestDataFileBytes + 1, ' ')));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(ReadWholeFile(dir / "data.xml"), "<content/>");
  fs::remove_all(dir);
}

}  // namespace
