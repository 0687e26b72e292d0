#include <gtest/gtest.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "foundation/process/window_helpers.h"

namespace {

// Other programs' windows, made on a connection of the test's own.
class TestWindows : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
    conn_ = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(conn_));
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
  }
  void TearDown() override {
    if (conn_) xcb_disconnect(conn_);
  }

  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
  }

  // A mapped override-redirect window (no window manager places it) with a class, title and pid.
  xcb_window_t Make(const std::string& instance, const std::string& klass, const std::string& title, int x, int y,
                    int width, int height) {
    const xcb_window_t w = xcb_generate_id(conn_);
    const std::uint32_t values[] = {1};
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, w, screen_->root, x, y, width, height, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen_->root_visual, XCB_CW_OVERRIDE_REDIRECT, values);
    const std::string wmClass = instance + '\0' + klass + '\0';
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, wmClass.size(),
                        wmClass.data());
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_NAME"), Atom("UTF8_STRING"), 8, title.size(),
                        title.data());
    const std::uint32_t pid = 4242;
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, w, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
    xcb_map_window(conn_, w);
    Sync();
    return w;
  }

  void Sync() { std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

  template <class Predicate>
  bool Eventually(Predicate predicate) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!predicate()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  static HWND H(xcb_window_t w) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(w)); }

  xcb_connection_t* conn_ = nullptr;
  xcb_screen_t* screen_ = nullptr;
};

}  // namespace

TEST_F(TestWindows, FindAndReadOtherProgramsWindows) {
  const std::string title = "录像 test " + std::to_string(::getpid());
  const xcb_window_t w = Make("velmarisprobe", "VelmarisProbe", title, 10, 20, 300, 200);
  const std::wstring wideTitle = GetWindowTextStr(H(w));
  EXPECT_EQ(wideTitle.substr(0, 3), L"录像 ");
  EXPECT_EQ(FindWindowByTexts(L"VelmarisProbe", wideTitle), H(w));
  EXPECT_EQ(FindWindowByTexts(L"", wideTitle), H(w));
  EXPECT_EQ(FindWindowByTexts(L"velmarisprobe", L""), H(w));
  EXPECT_EQ(FindWindowByTexts(L"VelmarisProbe", L"another title"), nullptr);
  EXPECT_EQ(GetClassNameStr(H(w)), L"VelmarisProbe");
  EXPECT_EQ(GetClassNameStrA(H(w)), "VelmarisProbe");
  EXPECT_EQ(GetWindowTextTimeout(H(w), 500), wideTitle);
  EXPECT_EQ(GetWindowTextStr(nullptr), L"");
  DWORD pid = 0;
  EXPECT_EQ(GetWindowThreadProcessId(H(w), &pid), 4242u);
  EXPECT_EQ(pid, 4242u);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(H(w), &r));
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 310);
  EXPECT_EQ(r.bottom, 220);
  xcb_destroy_window(conn_, w);
  Sync();
}

TEST_F(TestWindows, WaitForWindowPollsUntilItAppears) {
  const std::wstring title = L"late window " + std::to_wstring(::getpid());
  EXPECT_EQ(WaitForWindow(title, L"", 0), nullptr);  // one look, nothing there
  xcb_window_t made = 0;
  std::thread maker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    made = Make("late", "Late", "late window " + std::to_string(::getpid()), 0, 0, 50, 50);
  });
  const HWND found = WaitForWindow(title, L"Late", 20000);
  maker.join();
  EXPECT_EQ(found, H(made));
  xcb_destroy_window(conn_, made);
  Sync();
}

TEST_F(TestWindows, CenterShowHideAndParent) {
  const xcb_window_t reference = Make("ref", "Ref", "reference", 0, 0, 400, 300);
  const xcb_window_t w = Make("box", "Box", "box", 700, 500, 100, 50);
  EXPECT_TRUE(CenterWindowOver(H(reference), H(w), false));
  RECT r{};
  EXPECT_TRUE(Eventually([&] { return GetWindowRect(H(w), &r) && r.left == 150 && r.top == 125; }))
      << r.left << "," << r.top;
  EXPECT_EQ(r.right - r.left, 100);

  CenterWindowOver(H(w), H(reference), true);  // 400x300 over 150,125,250,175
  EXPECT_TRUE(Eventually([&] { return GetWindowRect(H(reference), &r) && r.left == 0 && r.top == 0; }));

  EXPECT_TRUE(IsWindowVisible(H(w)));
  MinimizeAndHide(H(w));
  EXPECT_TRUE(Eventually([&] { return !IsWindowVisible(H(w)); }));
  EXPECT_TRUE(ShowAndSwitchToWindow(H(w)));
  EXPECT_TRUE(Eventually([&] { return IsWindowVisible(H(w)) == TRUE; }));

  // Without a window manager, activation gives the window the input focus.
  EXPECT_TRUE(ActivateAfter(nullptr, H(w), 10000, nullptr));
  EXPECT_EQ(GetForegroundWindow(), H(w));

  EXPECT_EQ(SetParentIfDifferent(H(w), H(reference)), GetDesktopWindow());
  EXPECT_EQ(GetParent(H(w)), H(reference));
  EXPECT_EQ(SetParentIfDifferent(H(w), H(reference)), H(reference));
  xcb_destroy_window(conn_, w);
  xcb_destroy_window(conn_, reference);
  Sync();
}

TEST(CopyData, RecordAndNullWindow) {
  BYTE record[kCopyDataRecordSize] = {};
  COPYDATASTRUCT data{7, 0, nullptr};
  MakeCopyData(data, record);
  EXPECT_EQ(data.dwData, 0u);
  EXPECT_EQ(data.cbData, sizeof(CopyDataCmd));
  EXPECT_EQ(data.lpData, record);
  EXPECT_FALSE(SendCopyData(record, nullptr));
}
