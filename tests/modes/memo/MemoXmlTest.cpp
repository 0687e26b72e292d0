// The "task" element: reading, writing and the choice of memo class, under the C locale and
// under one whose decimal mark is a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <pugixml.hpp>
#include <string>

#include "modes/memo/CMemoTask.h"
#include "modes/memo/MemoType.h"
#include "modes/memo/memo_factory.h"

namespace {

class MemoXml : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, GetParam())) GTEST_SKIP() << "locale " << GetParam() << " not installed";
  }
  void TearDown() override { std::setlocale(LC_NUMERIC, previous_.c_str()); }

  // Loads `children` inside a "task" element and writes the memo out again.
  static pugi::xml_node RoundTrip(const std::string& children, pugi::xml_document& out,
                                  MemoTypeFilter* filter = nullptr) {
    pugi::xml_document in;
    EXPECT_TRUE(in.load_string(("<task type=\"0\">" + children + "</task>").c_str()));
    CMemoTask memo(nullptr);
    memo.SetTypeFilter(filter);
    EXPECT_EQ(memo.Load(in.child("task")), 1);
    memo.SetTypeFilter(nullptr);
    EXPECT_EQ(memo.Save(out), 1);
    return out.child("task");
  }

  std::string previous_;
};

TEST_P(MemoXml, CommonAttributesKeepDefaultsForMissingOrMalformedValues) {
  struct Case {
    const char* child;
    const char* pos;
    const char* scale;
    const char* crop;
    const char* rotate;
  };
  const Case cases[] = {
      {R"(<img type="4" pos="10,20.5" scale="0.5,2" crop="1,2,3,4" rotate="90"/>)", "10.00,20.50", "0.50,2.00",
       "1,2,3,4", "90"},
      {R"(<img type="4" pos="7" crop="1,2,3"/>)", "0.00,0.00", "1.00,1.00", "0,0,0,0", "0"},
      {R"(<img type="4" pos="1,2,3" scale="x,1" rotate="abc"/>)", "0.00,0.00", "1.00,1.00", "0,0,0,0", "0"},
      // A crop of negative size is none.
      {R"(<img type="4" rotate="0.5" crop="-1,0,0,-2"/>)", "0.00,0.00", "1.00,1.00", "0,0,0,0", "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.child);
    pugi::xml_document out;
    pugi::xml_node img = RoundTrip(c.child, out).child("img");
    EXPECT_STREQ(img.attribute("pos").value(), c.pos);
    EXPECT_STREQ(img.attribute("scale").value(), c.scale);
    EXPECT_STREQ(img.attribute("crop").value(), c.crop);
    EXPECT_STREQ(img.attribute("rotate").value(), c.rotate);
  }
}

TEST_P(MemoXml, ClassFollowsTypeAndChildrenWithoutASourceTypeAreSkipped) {
  pugi::xml_document out;
  pugi::xml_node task = RoundTrip(
      R"(<img type="5" text="hi"/><monitor/><x type="7"/><task type="0"><img type="4"/></task>)"
      R"(<adev type="6" id="mic"/><window type="2" wndHost="4294967295"/>)",
      out);
  EXPECT_STREQ(task.attribute("type").value(), "0");
  std::string names;
  for (pugi::xml_node child : task.children()) names += std::string(child.name()) + ";";
  EXPECT_EQ(names, "text;adev;window;");
  EXPECT_STREQ(task.child("text").attribute("text").value(), "hi");
  EXPECT_STREQ(task.child("text").attribute("type").value(), "5");
  // A missing volume reads as silence; the program's own files always hold one.
  EXPECT_STREQ(task.child("adev").attribute("volume").value(), "0");
  EXPECT_STREQ(task.child("window").attribute("wndHost").value(), "4294967295");
}

TEST_P(MemoXml, OwnAttributesAreWrittenBeforeTheCommonOnesInTheirOrder) {
  pugi::xml_document out;
  pugi::xml_node task = RoundTrip(
      R"(<text type="5" color1="-16777216" color2="255" wordWrap="Yes" timeEnable="1" font="face:Sans" )"
      R"(text="a" timeFormat="%H"/><monitor type="1" index="2" cursor="t" compatable="no"/>)",
      out);
  std::string order;
  for (pugi::xml_attribute a : task.child("text").attributes()) order += std::string(a.name()) + "=" + a.value() + ";";
  EXPECT_EQ(order,
            "color1=-16777216;color2=255;wordWrap=true;timeEnable=true;font=face:Sans;text=a;timeFormat=%H;"
            "pos=0.00,0.00;crop=0,0,0,0;rotate=0;scale=1.00,1.00;rect=0,0,0,0;type=5;");
  pugi::xml_node monitor = task.child("monitor");
  EXPECT_STREQ(monitor.attribute("index").value(), "2");
  EXPECT_STREQ(monitor.attribute("cursor").value(), "true");
  EXPECT_STREQ(monitor.attribute("compatable").value(), "false");
}

TEST_P(MemoXml, FilterCollectsItsTypesWhileTheListKeepsEverything) {
  MemoTypeFilter filter{{MemoImg, {}}, {MemoText, {}}};
  pugi::xml_document out;
  pugi::xml_node task = RoundTrip(R"(<monitor type="1"/><img type="4"/><text type="5"/><img type="4"/>)", out, &filter);
  EXPECT_EQ(filter[MemoImg].size(), 2u);
  EXPECT_EQ(filter[MemoText].size(), 1u);
  EXPECT_EQ(std::distance(task.children().begin(), task.children().end()), 4);
}

TEST_P(MemoXml, CloneIsIndependentAndFactoryKnowsOnlySourceKinds) {
  pugi::xml_document in;
  ASSERT_TRUE(in.load_string(R"(<task type="0"><text type="5" text="a"/></task>)"));
  CMemoTask memo(nullptr);
  memo.Load(in.child("task"));
  std::unique_ptr<IMemoRec> copy = memo.Clone();
  memo.Load(pugi::xml_node());
  pugi::xml_document out;
  copy->Save(out);
  EXPECT_STREQ(out.child("task").child("text").attribute("text").value(), "a");
  EXPECT_EQ(copy->GetType(), MemoTask);

  for (int kind : {3, 8, -1, 9}) EXPECT_EQ(GetMemoFactory().CreateMemoFromSource(nullptr, nullptr, kind), nullptr);
  EXPECT_EQ(GetMemoFactory().CreateMemoFromSource(nullptr, nullptr, 7)->GetType(), MemoAdev);
  EXPECT_EQ(GetMemoFactory().CreateMemo(nullptr, nullptr, 7), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Locales, MemoXml, ::testing::Values("C", "de_DE.UTF-8"));

}  // namespace
