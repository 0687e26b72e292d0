// The scheduler's queue file as the program writes it, loaded and saved by the scheduler: each
// task keeps its scene (the "memoRec" its mode builder writes) whole, an every-day one also once it
// has moved on to its next day. A queue naming the scene another way ("memo") lost it on the save.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/controller/CMgrRecTimer.h"
#include "app/paths/app_data_files.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/data_files/data_file_checks.h"
#include "tests/support/data_files/data_folder.h"

namespace {

// Each record's scene by its name, as raw text.
std::map<std::string, std::string> ScenesOf(const std::string& queue) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(queue.c_str()));
  std::map<std::string, std::string> scenes;
  for (pugi::xml_node record : doc.child("content").children("dataRec")) {
    std::ostringstream scene;
    record.child("mode").child("memoRec").print(scene, "", pugi::format_raw);
    scenes[record.attribute("name").as_string()] = scene.str();
  }
  return scenes;
}

SYSTEMTIME At(WORD day, WORD hour) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = day;
  t.wHour = hour;
  return t;
}

TEST(TimerQueueScenes, EachTaskKeepsItsSceneThroughALoadAndASave) {
  ScratchHome home;
  std::ifstream in(std::filesystem::path(VELMARIS_FUZZ_SEEDS) / "fuzz_timer_queue" / "sample", std::ios::binary);
  const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::map<std::string, std::string> scenes = ScenesOf(sample);
  ASSERT_EQ(scenes.size(), 2u);
  for (const auto& [name, scene] : scenes) EXPECT_NE(scene.find("<task"), std::string::npos) << name;

  const struct {
    const char* when;
    TimerClock clock;
  } clocks[] = {
      {"before both", [] { return At(10, 9); }},
      {"after the every-day one's first day", [] { return At(11, 10); }},
  };
  for (const auto& c : clocks) {
    SCOPED_TRACE(c.when);
    EmptyDataFolder();
    const std::wstring path = GetTimerQueueDataPath();
    PutDataFile(path, sample);
    {
      CMgrRecTimer manager(c.clock);
      manager.Load(path, nullptr);
      ASSERT_EQ(manager.GetRecordCount(), 2);
      ASSERT_EQ(manager.Save(path), 1);
    }
    const std::string saved = DataFileBytes(path);
    EXPECT_EQ(ScenesOf(saved), scenes) << saved;
  }
}

}  // namespace
