// The floating bar's rules: its buttons by the output's state, when it shows, and how it slides
// at the desktop's edges.
#include <gtest/gtest.h>

#include <vector>

#include "ui/flow/flow_rules.h"

namespace {

TEST(FlowRules, ButtonsFollowTheStateWithPausedFirstAndTheHotkeyTexts) {
  struct Case {
    bool paused, recording;
    bool endEnabled;
    const wchar_t* startClass;
    const wchar_t* startTip;
  } const cases[] = {
      {false, false, false, L"fdcls_btn_start", L"开始录制（Ctrl+R）"},
      {false, true, true, L"fdcls_btn_pause", L"暂停录制（Ctrl+P）"},
      {true, false, true, L"fdcls_btn_start", L"继续开始录制（Ctrl+P）"},
      // libobs may still call a paused output active: paused wins.
      {true, true, true, L"fdcls_btn_start", L"继续开始录制（Ctrl+P）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "paused " << c.paused << ", recording " << c.recording);
    const FlowButtons b = FlowButtonsFor(c.paused, c.recording, L"ctrl + R", L"ctrl + P");
    EXPECT_EQ(b.endEnabled, c.endEnabled);
    EXPECT_STREQ(b.startClass, c.startClass);
    EXPECT_EQ(b.startTip, c.startTip);
    EXPECT_EQ(b.endTip, L"结束录制（Ctrl+R）");
  }
}

TEST(FlowRules, TheStartFollowsTheSettingAndTogglesFollowTheRecording) {
  const FlowModeCaps all{true, true, true};
  const FlowModeCaps soundOnly{false, false, false};
  const FlowModeCaps noPaint{true, true, false};
  struct Case {
    const char* what;
    bool show, starting, setting, recording;
    FlowModeCaps caps;
    FlowShown want;
  } const cases[] = {
      {"start, setting on", true, true, true, false, all, {true, true, true}},
      {"start, setting off", true, true, false, false, all, {false, true, true}},
      {"start, mode without a bar", true, true, true, false, soundOnly, {false, false, false}},
      {"toggle on while recording", true, false, false, true, all, {true, true, true}},
      {"toggle on while idle", true, false, true, false, all, {false, true, true}},
      {"toggle off while recording", false, false, true, true, all, {false, true, true}},
      {"stop", false, false, true, false, noPaint, {false, true, false}},
      {"toggle on, mode without a bar", true, false, true, true, soundOnly, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const FlowShown shown = FlowShownFor(c.show, c.starting, c.setting, c.recording, c.caps);
    EXPECT_EQ(shown.visible, c.want.visible);
    EXPECT_EQ(shown.screenshot, c.want.screenshot);
    EXPECT_EQ(shown.paint, c.want.paint);
  }
}

// Ticks from `left` until nothing moves; every position taken on the way.
std::vector<int> Slide(int left, int width, int leftLimit, int rightLimit, bool inside) {
  std::vector<int> path{left};
  for (int i = 0; i < 1000; ++i) {
    const int next = FlowSlideLeft(path.back(), width, leftLimit, rightLimit, inside);
    if (next == path.back()) break;
    path.push_back(next);
  }
  return path;
}

// from, from ± 5, …, to.
std::vector<int> Steps(int from, int to) {
  std::vector<int> path;
  const int step = to >= from ? 5 : -5;
  for (int at = from; step > 0 ? at < to : at > to; at += step) path.push_back(at);
  path.push_back(to);
  return path;
}

TEST(FlowRules, SlidesBehindTheEdgesInFiveStepsLeavingTenAndBackUnderThePointer) {
  constexpr int w = 250;
  struct Case {
    const char* what;
    int left, leftLimit, rightLimit;
    bool inside;
    std::vector<int> path;
  } const cases[] = {
      {"right edge, pointer away: hides to R - 10", 3840 - w - 5, 0, 3840, false, Steps(3585, 3830)},
      {"right strip, pointer on it: back to R - w", 3830, 0, 3840, true, Steps(3830, 3590)},
      {"past the right strip: put on it", 3835, 0, 3840, false, {3835, 3830}},
      {"left edge, pointer away: hides to L + 10 - w", 15, 0, 3840, false, Steps(15, -240)},
      {"left strip, pointer on it: back to L", -240, 0, 3840, true, Steps(-240, 0)},
      {"near the left edge, pointer on it: snaps to it", 12, 0, 3840, true, {12, 0}},
      {"a monitor left of the primary: only the outer edge counts", 5, -1920, 1920, false, {5}},
      {"outer edge of a desktop reaching left", -1910, -1920, 1920, false, Steps(-1910, -2160)},
      {"elsewhere nothing moves", 1000, 0, 3840, false, {1000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Slide(c.left, w, c.leftLimit, c.rightLimit, c.inside), c.path);
  }
}

}  // namespace
