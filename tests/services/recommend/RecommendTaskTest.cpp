// The recommendation's tasks with the advertisement module beside the program and the desktop's
// opener a script early in PATH: an item's statuses reach the user-interface thread in order, a
// refused item or a missing module ends failed, and a controller that goes while an item's opener
// hangs goes at once and hears nothing after.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "services/recommend/CbllRecommend.h"
#include "services/recommend/recommend_page.h"
#include "tests/support/HandOffTarget.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Notes every status that reaches the user-interface thread.
class NotingRecommend : public CbllRecommend {
 public:
  using CbllRecommend::CbllRecommend;
  void OnTaskStatus(int code, int taskId, std::optional<std::wstring> script) override {
    (*noted).push_back(std::to_wstring(code) + L" " + std::to_wstring(taskId) + L" " + script.value_or(L"-"));
    CbllRecommend::OnTaskStatus(code, taskId, std::move(script));
  }
  // Outlives the controller, so that a status arriving after it shows.
  std::shared_ptr<std::vector<std::wstring>> noted = std::make_shared<std::vector<std::wstring>>();
};

std::wstring Noted(int code, int id, const std::wstring& text = L"") {
  return std::to_wstring(code) + L" " + std::to_wstring(id) + L" " + (text.empty() ? L"-" : FormatAdStatusScript(id, text));
}

class RecommendTask : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("recommend_task_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    // The opener notes its argument; while the hold file exists it waits for it to go; then it
    // leaves a mark of its end.
    std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string()
                                        << "'\nwhile [ -e '" << Hold().string() << "' ]; do sleep 0.05; done\ntouch '"
                                        << Ended().string() << "'\n";
    fs::permissions(folder_ / "xdg-open", fs::perms::owner_all);
    path_ = getenv("PATH");
    setenv("PATH", (folder_.string() + ":" + path_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", path_.c_str(), 1);
    fs::remove_all(folder_);
  }
  fs::path Log() const { return folder_ / "opened"; }
  fs::path Hold() const { return folder_ / "hold"; }
  fs::path Ended() const { return folder_ / "ended"; }

  HandOffTarget target_;
  fs::path folder_;
  std::string path_;
};

TEST_F(RecommendTask, AnItemsStatusesReachTheUiThreadInOrderAndARefusedOneFails) {
  NotingRecommend recommend;
  recommend.OnJsRecommend(kRecommendActionOpen, 7, L"http://ads.example/item?id=7&x=1", L"a", L"b");
  const std::vector<std::wstring> opened = {Noted(0, 7), Noted(1, 7, L"opening"), Noted(1, 7, L"opened"),
                                            Noted(1, 7, L"finish;打开成功"), Noted(2, 7)};
  ASSERT_TRUE(PumpUntil([&] { return recommend.noted->size() == opened.size(); }));
  EXPECT_EQ(*recommend.noted, opened);
  EXPECT_EQ(ReadFile(Log()), "http://ads.example/item?id=7&x=1\n");

  recommend.noted->clear();
  recommend.OnJsRecommend(kRecommendActionOpen, 8, L"file:///etc/passwd", L"a", L"b");
  recommend.OnJsRecommend(2, 9, L"http://ads.example/ignored", L"a", L"b");
  const std::vector<std::wstring> refused = {Noted(0, 8), Noted(1, 8, L"finish;打开失败"), Noted(2, 8)};
  ASSERT_TRUE(PumpUntil([&] { return recommend.noted->size() == refused.size(); }));
  PumpFor(200);
  EXPECT_EQ(*recommend.noted, refused);
  EXPECT_EQ(ReadFile(Log()), "http://ads.example/item?id=7&x=1\n");  // the opener saw neither
}

TEST_F(RecommendTask, WithoutTheModuleAnItemFailsAndNothingBreaks) {
  NotingRecommend recommend(L"missing_adv.dll");
  recommend.OnJsRecommend(kRecommendActionOpen, 3, L"https://ads.example/item", L"a", L"b");
  const std::vector<std::wstring> failed = {Noted(0, 3), Noted(1, 3, L"finish;打开失败"), Noted(2, 3)};
  ASSERT_TRUE(PumpUntil([&] { return recommend.noted->size() == failed.size(); }));
  EXPECT_EQ(*recommend.noted, failed);
  EXPECT_FALSE(fs::exists(Log()));
}

TEST_F(RecommendTask, AControllerGoingWhileAnItemsOpenerHangsGoesAtOnceAndHearsNothingAfter) {
  std::ofstream(Hold()) << "";
  auto recommend = std::make_unique<NotingRecommend>();
  const auto noted = recommend->noted;
  recommend->OnJsRecommend(kRecommendActionOpen, 5, L"https://ads.example/held", L"a", L"b");
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(Log()); }));
  // Should the controller wait for the opener, the hold ends after ten seconds, and it goes then.
  std::atomic<bool> gone{false};
  std::atomic<bool> released{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 200 && !gone; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!gone) {
      released = true;
      fs::remove(Hold());
    }
  });
  recommend.reset();
  gone = true;
  watchdog.join();
  EXPECT_FALSE(released) << "the controller waited for the opener";
  const size_t heard = noted->size();
  EXPECT_LE(heard, 2u);  // at most the start and "opening" came while it was there

  // The abandoned opening ends by itself once the opener does, in a module still loaded, and
  // reports to nobody.
  if (!released) fs::remove(Hold());
  ASSERT_TRUE(PumpUntil([&] { return fs::exists(Ended()); }));
  PumpFor(300);
  EXPECT_EQ(noted->size(), heard);
}

}  // namespace
