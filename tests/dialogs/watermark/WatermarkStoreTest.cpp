// The shared watermark list on the real engine: what "data-wtmrks.xml" keeps of it, what a new
// list makes of that file, and the rows the list shows.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <QImage>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/paths/app_data_files.h"
#include "dialogs/watermark/CAdapterListWtmrk.h"
#include "dialogs/watermark/wtmrk_store_file.h"
#include "dialogs/watermark/wtmrk_kinds.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/IRecText.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/memo/IMemoSrcBase.h"
#include "modes/watermark/wtmrk_geometry.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTimeFormat[] = "%04d/%02d/%02d %02d/%02d/%02d";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

SourceTransform Placed(float x, float y, float scale, int crop) {
  SourceTransform t;
  t.x = x;
  t.y = y;
  t.scaleX = scale;
  t.scaleY = scale;
  t.cropLeft = crop;
  t.cropBottom = crop;
  return t;
}

// The element names under content/task, in order.
std::vector<std::string> StoredElements(const fs::path& file) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str())) << file;
  std::vector<std::string> names;
  for (pugi::xml_node child : doc.child("content").child("task").children()) names.emplace_back(child.name());
  return names;
}

class WatermarkStore : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    data_ = home_.Root() / "data-wtmrks.xml";
    picture_ = home_.Root() / "logo.png";
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture_.string()), "PNG"));
  }

  std::unique_ptr<CAdapterListWtmrk> NewList() { return std::make_unique<CAdapterListWtmrk>(Utf8ToWideStr(data_.string())); }

  // Text, picture and clock, placed apart, added as the dialog adds them.
  void AddThree(CAdapterListWtmrk& list) {
    IRecTask* scene = list.GetPreviewTask();
    ASSERT_NE(scene, nullptr);
    auto* text = dynamic_cast<IRecText*>(scene->AddSourceOfType(RecSrcText));
    auto* image = dynamic_cast<IRecSrcImg*>(scene->AddSourceOfType(RecSrcImg));
    auto* clock = dynamic_cast<IRecText*>(scene->AddSourceOfType(RecSrcText));
    ASSERT_TRUE(text && image && clock);
    text->SetText("abc");
    image->SetFile(picture_.string());
    clock->SetTimeFormat(kTimeFormat, true);
    for (const auto& [source, placed] : {std::pair<IRecSrc*, SourceTransform>{text, Placed(100, 200, 1.5f, 0)},
                                         {image, Placed(1500, 50, 2.0f, 3)},
                                         {clock, Placed(10, 900, 0.5f, 1)}}) {
      scene->SetSourceTransform(source->GetName(), placed);
      list.AddWtmrkFromSource(scene, source);
    }
  }

  ScratchHome home_;
  fs::path data_;
  fs::path picture_;
};

void ExpectPlacedAt(IRecTask* scene, const std::string& name, const SourceTransform& want) {
  const SourceTransform got = scene->GetSourceTransform(name);
  EXPECT_NEAR(got.x, want.x, 0.01f) << name;
  EXPECT_NEAR(got.y, want.y, 0.01f) << name;
  EXPECT_NEAR(got.scaleX, want.scaleX, 0.01f) << name;
  EXPECT_EQ(got.cropLeft, want.cropLeft) << name;
  EXPECT_EQ(got.cropBottom, want.cropBottom) << name;
}

TEST_F(WatermarkStore, ThreeKindsComeBackInOrderEachOnItsOwnSourceAndPlace) {
  AddThree(*NewList());
  EXPECT_EQ(StoredElements(data_), (std::vector<std::string>{"text", "img", "text"}));

  auto list = NewList();
  ASSERT_EQ(list->GetWtmrkCount(), 3);
  const struct {
    int kind;
    std::wstring text;
    SourceTransform placed;
  } rows[] = {{WtmrkText, L"abc", Placed(100, 200, 1.5f, 0)},
              {WtmrkImage, Utf8ToWideStr(picture_.string()), Placed(1500, 50, 2.0f, 3)},
              {WtmrkTime, Utf8ToWideStr(kTimeFormat), Placed(10, 900, 0.5f, 1)}};
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->GetItemKind(i), rows[i].kind);
    EXPECT_EQ(list->GetItemText(i), rows[i].text);
    const std::string name = list->GetWtmrkName(i);
    names.insert(name);
    ASSERT_NE(list->GetPreviewTask()->GetSource(name), nullptr);
    ExpectPlacedAt(list->GetPreviewTask(), name, rows[i].placed);
  }
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(WtmrkTimeFormats::DisplayOfFormat(list->GetItemText(2)), L"yyyy/mm/dd hh/mm/ss");
  // The background lies under the watermarks and is none of them.
  ASSERT_NE(list->GetBackground(), nullptr);
  EXPECT_EQ(list->GetPreviewTask()->GetSources().front(), list->GetBackground());
}

// A watermark stored where nobody can see it comes back onto the canvas, in the preview and in
// what a recording places from its memo alike, and is saved there.
TEST_F(WatermarkStore, AWatermarkStoredOffTheCanvasOrAtNoPlaceComesBackOntoIt) {
  const struct {
    const char* attributes;
    POINT topLeft;  // of its box; x or y below 0: at the canvas's right or bottom edge
  } cases[] = {
      {R"(pos="1e38,1e38" rect="300,200,340,220")", {300, 200}},
      {R"(pos="1e38,1e38" rect="70000,70000,70040,70020")", {-1, -1}},
      {R"(pos="nan,nan" rect="500,600,540,620")", {500, 600}},
  };
  std::string records;
  for (const auto& c : cases) records += std::string(R"(<text text="far" type="5" scale="1,1" )") + c.attributes + "/>";
  std::ofstream(data_) << R"(<content><task type="0">)" << records << "</task></content>";
  auto list = NewList();
  ASSERT_EQ(list->GetWtmrkCount(), static_cast<int>(std::size(cases)));
  const auto [width, height] = list->GetDesktopSize();
  IRecTask* scene = list->GetPreviewTask();
  for (int i = 0; i < list->GetWtmrkCount(); ++i) {
    SCOPED_TRACE(cases[i].attributes);
    const std::string name = list->GetWtmrkName(i);
    const RECT box = scene->GetSourceRect(name);
    ASSERT_GT(box.right - box.left, 0);
    EXPECT_EQ(box.left, cases[i].topLeft.x < 0 ? width - (box.right - box.left) : cases[i].topLeft.x);
    EXPECT_EQ(box.top, cases[i].topLeft.y < 0 ? height - (box.bottom - box.top) : cases[i].topLeft.y);
    // A recording on the list's canvas places it from its memo: where the preview shows it.
    const auto& memo = dynamic_cast<const IMemoSrcBase&>(*list->GetWtmrkMemos().Get(name));
    const auto& r = memo.GetRect();
    const auto [sw, sh] = scene->GetSource(name)->GetSize();
    const SourceTransform recorded =
        ComputeWtmrkTransform(memo.GetTransform(), RECT{r[0], r[1], r[2], r[3]}, width, height, width, height, sw, sh);
    ExpectPlacedAt(scene, name, recorded);
  }
  // Saved where it is seen.
  ASSERT_TRUE(list->SaveWtmrks());
  const std::vector<MemoPtr> saved = LoadWtmrkStore(Utf8ToWideStr(data_.string()));
  ASSERT_EQ(saved.size(), std::size(cases));
  for (const MemoPtr& memo : saved) {
    const SourceTransform t = dynamic_cast<const IMemoSrcBase&>(*memo).GetTransform();
    EXPECT_TRUE(t.x >= 0 && t.x < static_cast<float>(width) && t.y >= 0 && t.y < static_cast<float>(height))
        << t.x << "," << t.y;
  }
}

TEST_F(WatermarkStore, NoFileGivesAnEmptyListAndAnEmptyTaskIsWritten) {
  {
    auto list = NewList();
    EXPECT_EQ(list->GetWtmrkCount(), 0);
    EXPECT_EQ(list->GetDesktopSize(), std::make_pair(1920, 1080));
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(data_.c_str()));
  pugi::xml_node task = doc.child("content").child("task");
  ASSERT_TRUE(task);
  EXPECT_STREQ(task.attribute("type").value(), "0");
  EXPECT_TRUE(task.first_child().empty());
}

TEST_F(WatermarkStore, DeletingTheMiddleRowLeavesTwo) {
  {
    auto list = NewList();
    AddThree(*list);
    const std::string third = list->GetWtmrkName(2);
    list->RunItemCommand(CAdapterListWtmrk::kCommandDelete, 1);
    ASSERT_EQ(list->GetWtmrkCount(), 2);
    EXPECT_EQ(list->GetWtmrkName(1), third);
  }
  EXPECT_EQ(StoredElements(data_), (std::vector<std::string>{"text", "text"}));
}

TEST_F(WatermarkStore, AMissingPictureKeepsItsPathAndPlaceThroughARebuild) {
  AddThree(*NewList());
  fs::remove(picture_);
  {
    auto list = NewList();
    ASSERT_EQ(list->GetWtmrkCount(), 3);
    list->RebuildFromScene();
    EXPECT_EQ(list->GetItemText(1), Utf8ToWideStr(picture_.string()));
  }
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(data_.c_str()));
  pugi::xml_node img = doc.child("content").child("task").child("img");
  EXPECT_EQ(std::string(img.attribute("path").value()), picture_.string());
  EXPECT_STREQ(img.attribute("pos").value(), "1500.00,50.00");
}

TEST_F(WatermarkStore, AMemoThatMakesNoSourceShiftsNoOtherRow) {
  std::ofstream(data_) << "<content><task type=\"0\">"
                          "<window wndTitle=\"x\" type=\"2\"/>"
                          "<text text=\"first\" timeEnable=\"false\" pos=\"5.00,6.00\" type=\"5\"/>"
                          "<img path=\""
                       << picture_.string()
                       << "\" pos=\"70.00,80.00\" type=\"4\"/>"
                          "</task></content>";
  auto list = NewList();
  ASSERT_EQ(list->GetWtmrkCount(), 2);
  EXPECT_EQ(list->GetItemText(0), L"first");
  EXPECT_EQ(list->GetItemKind(1), WtmrkImage);
  IRecTask* scene = list->GetPreviewTask();
  EXPECT_EQ(scene->GetSource(list->GetWtmrkName(0))->GetType(), RecSrcText);
  EXPECT_EQ(scene->GetSource(list->GetWtmrkName(1))->GetType(), RecSrcImg);
  ExpectPlacedAt(scene, list->GetWtmrkName(1), Placed(70, 80, 1.0f, 0));
}

std::vector<fs::path> DamagedCopies(const fs::path& data) {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(data.parent_path()))
    if (entry.path().filename().string().starts_with(data.filename().string() + ".damaged-")) copies.push_back(entry.path());
  return copies;
}

TEST_F(WatermarkStore, ADamagedFileKeepsItsWholeRecordsAndACopyBesideIt) {
  AddThree(*NewList());
  const std::string whole = Read(data_);
  const size_t lastRecord = whole.rfind("<text");
  ASSERT_NE(lastRecord, std::string::npos);
  const struct {
    const char* name;
    std::string bytes;
    std::vector<int> kinds;
    std::vector<std::string> kept;
  } cases[] = {
      {"its last 20 bytes cut", whole.substr(0, whole.size() - 20), {WtmrkText, WtmrkImage, WtmrkTime},
       {"text", "img", "text"}},
      {"cut inside its last record", whole.substr(0, lastRecord + 30), {WtmrkText, WtmrkImage}, {"text", "img"}},
  };
  const fs::path log = fs::path(WideToUtf8Str(GetDataLogPath()));
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    for (const fs::path& copy : DamagedCopies(data_)) fs::remove(copy);
    fs::remove(log);
    std::ofstream(data_, std::ios::binary) << k.bytes;
    {
      auto list = NewList();
      std::vector<int> kinds;
      for (int i = 0; i < list->GetWtmrkCount(); ++i) kinds.push_back(list->GetItemKind(i));
      EXPECT_EQ(kinds, k.kinds);
    }
    const std::vector<fs::path> copies = DamagedCopies(data_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(Read(copies[0]), k.bytes);
    EXPECT_NE(Read(log).find(data_.string()), std::string::npos);
    EXPECT_EQ(StoredElements(data_), k.kept);
  }
}

// A store of a thousand watermarks (each a source of the scene) once took minutes and gigabytes to
// start: the first of them that a person could have placed are loaded, the file as it was is kept.
TEST_F(WatermarkStore, AStoreOfAThousandLoadsTheFirstHundredAndKeepsTheRestInTheCopy) {
  std::string bytes = R"(<?xml version="1.0"?><content><task type="0">)";
  for (int i = 0; i < 1000; ++i)
    bytes += R"(<text text=")" + std::to_string(i) + R"(" type="5" pos=")" + std::to_string(i) + R"(,0" />)";
  bytes += "</task></content>";
  std::ofstream(data_, std::ios::binary) << bytes;
  ASSERT_EQ(NewList()->GetWtmrkCount(), static_cast<int>(kMostWtmrks));
  const std::vector<fs::path> copies = DamagedCopies(data_);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(Read(copies[0]), bytes);
  EXPECT_NE(Read(WideToUtf8Str(GetDataLogPath())).find("holds 1000 entries"), std::string::npos);
  EXPECT_EQ(StoredElements(data_), std::vector<std::string>(kMostWtmrks, "text"));
}

// Values no placement can have, in a store written by hand or by an older build, each held to its
// range on load and so on save.
TEST(WatermarkStoreRanges, HostileValuesAreHeldToTheirRanges) {
  const struct {
    const char* attributes;
    SourceTransform held;
    std::array<int, 4> box;
  } cases[] = {
      {R"(pos="nan,inf" scale="nan,-inf" rotate="nan")", {0, 0, 0, 1, 1}, {0, 0, 0, 0}},
      {R"(pos="1e38,-1e38" scale="1e38,0" rotate="-90")", {65536, -65536, 270, 100, 1}, {0, 0, 0, 0}},
      {R"(scale="-2.04,-2.05" rotate="450")", {0, 0, 90, 2.04f, 2.05f}, {0, 0, 0, 0}},
      {R"(scale="0.0001,50" crop="-5,2147483647,3,0")", {0, 0, 0, 0.01f, 50, 0, 65536, 3, 0}, {0, 0, 0, 0}},
      {R"(rect="-2147483648,7,2147483647,70000")", {}, {-65536, 7, 65536, 65536}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    const std::string file = std::string(R"(<content><task type="0"><text text="t" type="5" )") + c.attributes +
                             "/></task></content>";
    const std::vector<MemoPtr> loaded = ReadWtmrkStore(file);
    ASSERT_EQ(loaded.size(), 1u);
    const std::vector<MemoPtr> saved = ReadWtmrkStore(WriteWtmrkStore({loaded[0].get()}));
    ASSERT_EQ(saved.size(), 1u);
    for (const MemoPtr& memo : {loaded[0], saved[0]}) {
      const auto& placed = dynamic_cast<const IMemoSrcBase&>(*memo);
      const SourceTransform t = placed.GetTransform();
      EXPECT_NEAR(t.x, c.held.x, 0.01f);
      EXPECT_NEAR(t.y, c.held.y, 0.01f);
      EXPECT_NEAR(t.rotation, c.held.rotation, 0.01f);
      EXPECT_NEAR(t.scaleX, c.held.scaleX, 0.001f);
      EXPECT_NEAR(t.scaleY, c.held.scaleY, 0.001f);
      EXPECT_EQ((std::array<int, 4>{t.cropLeft, t.cropTop, t.cropRight, t.cropBottom}),
                (std::array<int, 4>{c.held.cropLeft, c.held.cropTop, c.held.cropRight, c.held.cropBottom}));
      EXPECT_EQ(placed.GetRect(), c.box);
    }
  }
}

// No engine: no scene to load into, and the user's file must survive the run untouched.
TEST(WatermarkStoreWithoutEngine, TheFileStaysByteForByte) {
  ScratchHome home;
  const fs::path data = home.Root() / "data-wtmrks.xml";
  const std::string stored = "<content><task type=\"0\"><text text=\"keep\" type=\"5\"/></task></content>\n";
  std::ofstream(data) << stored;
  {
    CAdapterListWtmrk list(Utf8ToWideStr(data.string()));
    EXPECT_EQ(list.GetPreviewTask(), nullptr);
    EXPECT_EQ(list.GetWtmrkCount(), 0);
    list.RebuildFromScene();
    EXPECT_FALSE(list.SaveWtmrks());
  }
  CObsEngine::DeleteInstance();
  EXPECT_EQ(Read(data), stored);
}

}  // namespace
