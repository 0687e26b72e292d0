// What the mode list file keeps through a run that cannot use all of it: a camera item whose
// device is missing, and a file damaged on disk (whole items before the damage stay, the damaged
// file is kept beside it and reported).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <sstream>

#include "app/paths/app_data_files.h"
#include "foundation/text/text_convert.h"
#include "tests/app/controller/controller_fixture.h"

namespace fs = std::filesystem;

namespace {

// The split-screen mode's saved scene holds a camera item of a device this machine does not have.
constexpr char kCameraItem[] =
    "<dshow id=\"/dev/video7\" dimension=\"1280x720\" active=\"true\" pos=\"12.00,34.00\" "
    "crop=\"0,0,0,0\" rotate=\"0\" scale=\"0.50,0.50\" rect=\"12,34,652,394\" type=\"3\" />";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Printed(pugi::xml_node node) {
  std::ostringstream text;
  node.print(text, "", pugi::format_raw);
  return text.str();
}

std::string PrintedCameraItem() {
  pugi::xml_document item;
  item.load_string(kCameraItem);
  return Printed(item.first_child());
}

// The camera items in the saved scene of the split-screen mode, serialised.
std::vector<std::string> CameraItemsOf(const fs::path& file) {
  pugi::xml_document doc;
  doc.load_file(file.c_str());
  std::vector<std::string> found;
  for (pugi::xml_node item : doc.child("content").children("item")) {
    if (std::string(item.attribute("name").as_string()) != "分屏录制") continue;
    for (pugi::xml_node dshow : item.child("mode").child("memoRec").child("task").children("dshow"))
      found.push_back(Printed(dshow));
  }
  return found;
}

class ModeListKeeps : public ControllerOnEngine {
 protected:
  // The file a run wrote, with the camera item added to the split-screen mode's scene.
  std::string SavedWithCameraItem() {
    NewRecord();
    record_.reset();
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(ModeFile().c_str()));
    pugi::xml_node camera = doc.child("content").find_child_by_attribute("item", "name", "分屏录制");
    pugi::xml_document item;
    item.load_string(kCameraItem);
    camera.child("mode").child("memoRec").child("task").append_copy(item.first_child());
    std::ostringstream bytes;
    doc.save(bytes, "\t", pugi::format_default, pugi::encoding_utf8);
    return bytes.str();
  }
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(ModeFile().parent_path()))
      if (entry.path().filename().string().starts_with("data-info-modes.xml.damaged-")) copies.push_back(entry.path());
    return copies;
  }
  int DataLogLineCount() const {
    std::ifstream in(WideToUtf8Str(GetDataLogPath()));
    int count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
  }
};

TEST_F(ModeListKeeps, CameraItemWithoutItsDeviceAndWholeItemsBeforeADamage) {
  const std::string whole = SavedWithCameraItem();
  ASSERT_EQ(CameraItemsOf(ModeFile()).size(), 0u);
  const size_t cameraItem = whole.find("name=\"分屏录制\"");
  const size_t afterCameraItem = whole.find("</item>", cameraItem) + 7;
  const size_t insideCameraItem = whole.find("<dshow", cameraItem) + 10;
  ASSERT_NE(cameraItem, std::string::npos);
  struct Case {
    const char* name;
    std::string bytes;
    bool damaged;
    bool cameraItemKept;
  } cases[] = {
      {"a whole file", whole, false, true},
      {"cut after the split-screen mode", whole.substr(0, afterCameraItem), true, true},
      {"cut inside the camera item", whole.substr(0, insideCameraItem), true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (const fs::path& copy : DamagedCopies()) fs::remove(copy);
    fs::remove(WideToUtf8Str(GetDataLogPath()));
    std::ofstream(ModeFile(), std::ios::binary) << k.bytes;

    NewRecord();  // loads; the camera item finds no device
    record_.reset();  // saves
    EXPECT_EQ(CameraItemsOf(ModeFile()), k.cameraItemKept ? std::vector<std::string>{PrintedCameraItem()}
                                                          : std::vector<std::string>{});
    const std::vector<fs::path> copies = DamagedCopies();
    ASSERT_EQ(copies.size(), k.damaged ? 1u : 0u);
    if (k.damaged) {
      EXPECT_EQ(FileBytes(copies[0]), k.bytes);
    }
    EXPECT_EQ(DataLogLineCount(), k.damaged ? 1 : 0);
  }
  // A second run without the camera still keeps it as it was.
  std::ofstream(ModeFile(), std::ios::binary) << whole;
  for (int run = 0; run < 2; ++run) {
    NewRecord();
    record_.reset();
  }
  EXPECT_EQ(CameraItemsOf(ModeFile()), std::vector<std::string>{PrintedCameraItem()});
}

}  // namespace
