// The modes the recording part creates and the mode list file it keeps them in.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "app/controller/mode_keys.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "tests/app/controller/controller_fixture.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Entry {
  std::wstring key;
  bool hasBuilder;
};

std::vector<Entry> Entries(const CMgrMode& modes) {
  std::vector<Entry> entries;
  modes.ForEach([&](std::wstring key, ModeBuilderPtr builder) {
    entries.push_back({key, builder != nullptr});
    return true;
  });
  return entries;
}

class ModeList : public ControllerOnEngine {};

TEST_F(ModeList, FreshModesSavedInKeyOrderAndReadBackWithoutNewBuilders) {
  NewRecord();
  // Every key, in UTF-16 order; the modes built so far are full screen, sound only, the two device
  // modes and window.
  const std::vector<Entry> entries = Entries(record_->modes);
  const std::vector<std::wstring> keys = {L"全屏", L"分屏录制", L"录音", L"摄像头", L"摄像头窗口的容器",
                                          L"窗口录制模式", L"自定义区域"};
  ASSERT_EQ(entries.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(entries[i].key, keys[i]) << i;
    EXPECT_TRUE(entries[i].hasBuilder)
        << i;
  }
  EXPECT_EQ(record_->modes.GetCurrentKey(), kModeKeyFullscreen);

  record_->modes.SetCurrent(kModeKeyVoice);
  record_.reset();  // saves
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(ModeFile().c_str()));
  std::vector<std::pair<std::string, int>> items;
  for (pugi::xml_node item : doc.child("content").children("item"))
    items.emplace_back(item.attribute("name").as_string(), item.attribute("mode").as_int(-1));
  EXPECT_EQ(items, (std::vector<std::pair<std::string, int>>{{"全屏", 0},
                                                              {"分屏录制", 5},
                                                              {"录音", 6},
                                                              {"摄像头", 3},
                                                              {"摄像头窗口的容器", 4},
                                                              {"窗口录制模式", 1},
                                                              {"自定义区域", 2}}));
  EXPECT_TRUE(doc.child("content").child("item").child("mode"));
  const std::string first = Bytes(ModeFile());
  EXPECT_EQ(first.rfind("<?xml", 0), 0u);
  EXPECT_NE(first.find("\n\t<item"), std::string::npos);

  // Saving again writes the same bytes.
  NewRecord();
  record_->modes.SetCurrent(kModeKeyVoice);
  record_.reset();
  EXPECT_EQ(Bytes(ModeFile()), first);

  // Items in another order, an unknown name and the scheduled key load the same and make no
  // builder; the current mode is not read back.
  pugi::xml_node content = doc.child("content");
  content.attribute("curMode") = "录音";
  content.append_copy(content.first_child());
  content.remove_child(content.first_child());
  content.append_child("item").append_attribute("name") = "没有这个模式";
  content.append_child("item").append_attribute("name") = "定时任务";
  doc.save_file(ModeFile().c_str());
  NewRecord();
  const std::vector<Entry> reloaded = Entries(record_->modes);
  ASSERT_EQ(reloaded.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reloaded[i].hasBuilder, entries[i].hasBuilder) << i;
  EXPECT_EQ(record_->modes.GetCurrentKey(), kModeKeyFullscreen);
  record_->modes.SetCurrent(kModeKeyVoice);
  record_.reset();
  EXPECT_EQ(Bytes(ModeFile()), first);
}

TEST_F(ModeList, SaveIntoAFullFileSystemKeepsTheEarlierFile) {
  const std::filesystem::path mountPoint = home_.Root() / "small";
  std::filesystem::create_directories(mountPoint);
  if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  struct Unmount {
    std::filesystem::path point;
    ~Unmount() { umount(point.c_str()); }
  } unmount{mountPoint};
  const std::wstring path = Utf8ToWideStr((mountPoint / "data-info-modes.xml").string());
  {
    CMgrMode modes;
    modes.AddMode(kModeKeyFullscreen, 0);
    EXPECT_EQ(modes.Save(path), 1);
  }
  const std::string before = Bytes(mountPoint / "data-info-modes.xml");
  ASSERT_FALSE(before.empty());
  {
    std::ofstream filler(mountPoint / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  {
    CMgrMode modes;
    modes.AddMode(kModeKeyFullscreen, 0);
    modes.AddMode(kModeKeyVoice, 6);
    EXPECT_EQ(modes.Save(path), 0);
  }
  EXPECT_EQ(Bytes(mountPoint / "data-info-modes.xml"), before);
}

TEST_F(ModeList, ChosenMonitorOutlivesTheRecordingPart) {
  constexpr std::uint32_t kSecondMonitorColor = 0x3060D0;
  ScreenPainter painter;
  painter.Fill(0, 0, 1920, 1080, 0x101010);
  painter.Fill(1920, 0, 1920, 1080, kSecondMonitorColor);
  setting_->videoResolution = 1;  // 480 x 360
  NewRecord();
  ASSERT_EQ(record_->SwitchMode(kModeKeyFullscreen), 1);
  EXPECT_EQ(record_->SetMonitor(1), 1);
  EXPECT_EQ(record_->SetMonitor(1), 0);  // already there
  record_.reset();

  NewRecord();
  ASSERT_NE(record_->modes.GetCurrentMonitorSource(), nullptr);
  EXPECT_EQ(record_->modes.GetCurrentMonitorSource()->GetMonitor(), 1);
  ASSERT_EQ(record_->SwitchMode(kModeKeyFullscreen), 1);
  obs_source_t* scene = obs_scene_get_source(record_->modes.GetCurrentRecTask()->GetScene());
  RenderUntil([&] { return RenderSource(scene, 0, 0, 1920, 1080, 192, 108); },
              [&](const RenderedPixels& p) { return NearColor(p.Rgb(96, 54), kSecondMonitorColor, 40); });
  const std::string file = RecordCurrent(2000ms);
  ASSERT_FALSE(file.empty());
  const MediaCheck media = CheckMedia(file, 240, 180);
  EXPECT_TRUE(lastSpan_.Holds(media.duration));
  const std::uint32_t rgb = (std::uint32_t{media.probeRgb[0]} << 16) | (std::uint32_t{media.probeRgb[1]} << 8) | media.probeRgb[2];
  EXPECT_TRUE(NearColor(rgb, kSecondMonitorColor, 40));
}

}  // namespace
