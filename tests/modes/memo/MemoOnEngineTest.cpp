// Memos against real libobs tasks on the test display: a scene survives snapshot, XML and apply
// with its placement and settings, and the apply honours the builders' memo-type filter.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/IRecSrcImg.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/IRecSrcWindow.h"
#include "engine/sources/IRecText.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "modes/memo/CMemoTask.h"
#include "modes/memo/MemoType.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/media/support/TempFolder.h"

namespace {

class MemoOnEngine : public EngineOnTestDisplay {
 protected:
  void TearDown() override {
    tasks_.clear();
    EngineOnTestDisplay::TearDown();
  }
  CObsRecTask* NewTask() {
    tasks_.push_back(std::make_unique<CObsRecTask>());
    return tasks_.back().get();
  }
  template <class Source>
  static Source* Only(IRecTask* task, int type) {
    std::vector<IRecSrc*> sources = task->GetSourcesByType(type);
    EXPECT_EQ(sources.size(), 1u) << "type " << type;
    return sources.empty() ? nullptr : dynamic_cast<Source*>(sources.front());
  }
  // A task memo read back from the XML the snapshot of `task` writes.
  static std::unique_ptr<CMemoTask> ThroughXml(IRecTask* task, MemoTypeFilter* filter = nullptr) {
    pugi::xml_document doc;
    CMemoTask(task).Save(doc);
    auto memo = std::make_unique<CMemoTask>(nullptr);
    memo->SetTypeFilter(filter);
    memo->Load(doc.child("task"));
    return memo;
  }
  // Loads `memo` from the "task" element and applies it to a new task.
  CObsRecTask* LoadAndApply(CMemoTask& memo, pugi::xml_node taskElement) {
    memo.Load(taskElement);
    CObsRecTask* task = NewTask();
    memo.Apply(task, nullptr);
    return task;
  }
  static void ExpectSamePlacement(const SourceTransform& a, const SourceTransform& b) {
    EXPECT_FLOAT_EQ(a.x, b.x);
    EXPECT_FLOAT_EQ(a.y, b.y);
    EXPECT_FLOAT_EQ(a.rotation, b.rotation);
    EXPECT_FLOAT_EQ(a.scaleX, b.scaleX);
    EXPECT_FLOAT_EQ(a.scaleY, b.scaleY);
    EXPECT_EQ(a.cropLeft, b.cropLeft);
    EXPECT_EQ(a.cropTop, b.cropTop);
    EXPECT_EQ(a.cropRight, b.cropRight);
    EXPECT_EQ(a.cropBottom, b.cropBottom);
  }
  // A small picture file in `folder`.
  static std::string Picture(const TempFolder& folder) {
    const std::string path = folder.File("mark.png");
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }

  std::vector<std::unique_ptr<CObsRecTask>> tasks_;
};

TEST_F(MemoOnEngine, SceneSurvivesSnapshotXmlAndApply) {
  TempFolder folder;
  CObsRecTask* original = NewTask();
  auto* monitor = dynamic_cast<IRecSrcMonitor*>(original->AddSourceOfType(RecSrcMonitor));
  ASSERT_NE(monitor, nullptr);
  monitor->SetMonitor(1);
  const SourceTransform monitorPlace{10.5f, 20.25f, 0.0f, 0.5f, 0.25f, 4, 3, 2, 1};
  original->SetSourceTransform(monitor->GetName(), monitorPlace);

  auto* text = dynamic_cast<IRecText*>(original->AddSourceOfType(RecSrcText));
  ASSERT_NE(text, nullptr);
  text->SetText("Grüße");
  text->SetColor(static_cast<int>(0xFF102030u));
  text->SetBkColor(0x00405060);
  text->SetWrap(true);
  const SourceTransform textPlace{100.0f, 50.0f, 90.0f, 2.0f, 2.0f, 0, 0, 0, 0};
  original->SetSourceTransform(text->GetName(), textPlace);

  auto* image = dynamic_cast<IRecSrcImg*>(original->AddSourceOfType(RecSrcImg));
  ASSERT_NE(image, nullptr);
  image->SetFile(Picture(folder));
  const SourceTransform imagePlace{-5.0f, 7.75f, 0.0f, 1.5f, 1.5f, 1, 1, 1, 1};
  original->SetSourceTransform(image->GetName(), imagePlace);

  auto* sound = dynamic_cast<IRecSrcADev*>(original->AddSourceOfType(RecSrcADevOut));
  ASSERT_NE(sound, nullptr);
  sound->SetVolume(0.5f);
  sound->SetMuted(true);

  std::unique_ptr<CMemoTask> memo = ThroughXml(original);
  ASSERT_EQ(memo->GetMemos().size(), 4u);
  CObsRecTask* rebuilt = NewTask();
  ASSERT_EQ(memo->Apply(rebuilt, nullptr), 1);

  std::vector<int> order;
  for (IRecSrc* source : rebuilt->GetSources()) order.push_back(source->GetType());
  EXPECT_EQ(order, (std::vector<int>{RecSrcMonitor, RecSrcText, RecSrcImg, RecSrcADevOut}));

  auto* monitorCopy = Only<IRecSrcMonitor>(rebuilt, RecSrcMonitor);
  ASSERT_NE(monitorCopy, nullptr);
  EXPECT_EQ(monitorCopy->GetMonitor(), 1);
  ExpectSamePlacement(rebuilt->GetSourceTransform(monitorCopy->GetName()), monitorPlace);

  auto* textCopy = Only<IRecText>(rebuilt, RecSrcText);
  ASSERT_NE(textCopy, nullptr);
  EXPECT_EQ(textCopy->GetText(), "Grüße");
  EXPECT_EQ(textCopy->GetColor(), static_cast<int>(0xFF102030u));
  EXPECT_EQ(textCopy->GetBkColor(), 0x00405060);
  EXPECT_TRUE(textCopy->GetWrap());
  EXPECT_EQ(textCopy->GetFont(), text->GetFont());
  ExpectSamePlacement(rebuilt->GetSourceTransform(textCopy->GetName()), textPlace);

  auto* imageCopy = Only<IRecSrcImg>(rebuilt, RecSrcImg);
  ASSERT_NE(imageCopy, nullptr);
  EXPECT_EQ(imageCopy->GetFile(), image->GetFile());
  ExpectSamePlacement(rebuilt->GetSourceTransform(imageCopy->GetName()), imagePlace);

  auto* soundCopy = Only<IRecSrcADev>(rebuilt, RecSrcADevOut);
  ASSERT_NE(soundCopy, nullptr);
  EXPECT_FLOAT_EQ(soundCopy->GetVolume(), 0.5f);
  EXPECT_TRUE(soundCopy->GetMuted());
}

TEST_F(MemoOnEngine, FilteredTypesAreCollectedNotApplied) {
  TempFolder folder;
  CObsRecTask* original = NewTask();
  original->AddSourceOfType(RecSrcMonitor);
  dynamic_cast<IRecSrcImg*>(original->AddSourceOfType(RecSrcImg))->SetFile(Picture(folder));
  original->AddSourceOfType(RecSrcText);
  original->AddSourceOfType(RecSrcColor);  // colours leave no memo

  MemoTypeFilter filter{{MemoImg, {}}, {MemoText, {}}};
  std::unique_ptr<CMemoTask> memo = ThroughXml(original, &filter);
  EXPECT_EQ(memo->GetMemos().size(), 3u);
  CObsRecTask* rebuilt = NewTask();
  memo->Apply(rebuilt, nullptr);

  std::vector<IRecSrc*> sources = rebuilt->GetSources();
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0]->GetType(), RecSrcMonitor);
  ASSERT_EQ(filter[MemoImg].size(), 1u);
  ASSERT_EQ(filter[MemoText].size(), 1u);
  // The collected memos stay usable after the task memo is gone.
  memo.reset();
  EXPECT_EQ(filter[MemoImg][0]->Apply(rebuilt, nullptr), 1);
  EXPECT_EQ(rebuilt->GetSourcesByType(RecSrcImg).size(), 1u);
}

TEST_F(MemoOnEngine, AppliedSettingsFollowTheirRules) {
  pugi::xml_document in;
  ASSERT_TRUE(in.load_string(R"(<task type="0">)"
                             R"(<monitor type="1" index="3"/>)"
                             R"(<text type="5" timeEnable="true" timeFormat="%H:%M" text="never"/>)"
                             R"(<img type="4" path="/nonexistent/mark.png" pos="30,40"/>)"
                             R"(<adev type="6" isIn="true" muted="false"/>)"
                             R"(</task>)"));
  CMemoTask memo(nullptr);
  CObsRecTask* task = LoadAndApply(memo, in.child("task"));

  // A monitor the engine does not list falls back to the first, in the memo as well.
  auto* monitor = Only<IRecSrcMonitor>(task, RecSrcMonitor);
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->GetMonitor(), 0);
  pugi::xml_document out;
  memo.Save(out);
  EXPECT_STREQ(out.child("task").child("monitor").attribute("index").value(), "0");

  // A clock text keeps the source's own text.
  auto* text = Only<IRecText>(task, RecSrcText);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->GetTimeFormatEnable());
  EXPECT_NE(text->GetText(), "never");

  // A missing picture stays in the scene unplaced and without a file.
  auto* image = Only<IRecSrcImg>(task, RecSrcImg);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetFile(), "");
  EXPECT_FLOAT_EQ(task->GetSourceTransform(image->GetName()).x, 0.0f);

  // Without a saved volume the device is silenced; the program's own files always hold one.
  auto* mic = Only<IRecSrcADev>(task, RecSrcADevIn);
  ASSERT_NE(mic, nullptr);
  EXPECT_FLOAT_EQ(mic->GetVolume(), 0.0f);
}

// An X window of a known class and title for the test's life.
class TestXWindow {
 public:
  TestXWindow(const char* title, const char* className) : display_(XOpenDisplay(nullptr)) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 40, 30, 0, 0, 0);
    XStoreName(display_, window_, title);
    XClassHint hint{const_cast<char*>("memo-test"), const_cast<char*>(className)};
    XSetClassHint(display_, window_, &hint);
    XSync(display_, False);
  }
  ~TestXWindow() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
  }
  unsigned Id() const { return static_cast<unsigned>(window_); }

 private:
  Display* display_;
  Window window_;
};

TEST_F(MemoOnEngine, SavedWindowIdIsUsedOnlyForTheSameWindow) {
  TestXWindow window("Memo Window", "MemoClass");
  struct Case {
    std::string title;
    std::string className;
    bool hostExpected;
  };
  const Case cases[] = {
      {"Memo Window", "MemoClass", true},
      {"Another Title", "MemoClass", false},  // the id was reused by an unrelated window
      {"Memo Window", "OtherClass", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title + "/" + c.className);
    pugi::xml_document in;
    pugi::xml_node node = in.append_child("task").append_child("window");
    node.append_attribute("wndTitle") = c.title.c_str();
    node.append_attribute("wndClass") = c.className.c_str();
    node.append_attribute("wndHost") = window.Id();
    node.append_attribute("type") = MemoWindow;
    CMemoTask memo(nullptr);
    CObsRecTask* task = LoadAndApply(memo, in.child("task"));
    auto* source = Only<IRecSrcWindow>(task, RecSrcWindow);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetWindowTitle(), c.title);
    const auto host = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(source->GetWindowHost()));
    EXPECT_EQ(host == window.Id(), c.hostExpected);
  }
}

}  // namespace
