#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/registry/CMgrDlgRecall.h"

using namespace SOUI;

namespace {

// A modal window stand-in on a real host window; ending it pops it as a dialog does.
class FakeDlg : public IDlgRecall {
 public:
  FakeDlg(std::string name, std::vector<std::string>* ended) : name_(std::move(name)), ended_(ended) {
    wnd_.Create(nullptr, 0, 0, 100, 100);
  }
  // A test may end with dialogs still stacked; the fixture's CloseAllDlgs must not reach them after
  // they are gone.
  ~FakeDlg() override { CMgrDlgRecall::Instance()->PopDlgWithMode(this, CMgrDlgRecall::kPopLeavesAbove); }
  int CloseByRecall() override {
    ended_->push_back(name_);
    CMgrDlgRecall::Instance()->PopDlg(this);
    return kDlgClosedByRecall;
  }
  HWND GetHwnd() override { return wnd_.m_hWnd; }
  SHostWnd& Wnd() { return wnd_; }

 private:
  std::string name_;
  std::vector<std::string>* ended_;
  SHostWnd wnd_{L"LAYOUT:plain_host"};
};

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uikit_test::App();
    main_.Create(nullptr, 0, 0, 100, 100);
    reg_->AddWnd(main_.m_hWnd);
  }
  void TearDown() override {
    reg_->CloseAllDlgs();
    reg_->RemoveWnd(main_.m_hWnd);
    ASSERT_TRUE(reg_->IsDlgStackEmpty());
  }
  CMgrDlgRecall* reg_ = CMgrDlgRecall::Instance();
  SHostWnd main_{L"LAYOUT:plain_host"};
  std::vector<std::string> ended_;
};

TEST_F(RegistryTest, TopWindowIsTheNewestShownDialogThenTheNewestShownWindowThenTheDesktop) {
  EXPECT_EQ(reg_->GetTopHwnd(), GetDesktopWindow());  // registered but hidden
  main_.ShowWindow(SW_SHOW);
  EXPECT_EQ(reg_->GetTopHwnd(), main_.m_hWnd);
  FakeDlg a("a", &ended_), b("b", &ended_);
  reg_->PushDlg(&a);
  reg_->PushDlg(&b);
  a.Wnd().ShowWindow(SW_SHOW);
  EXPECT_EQ(reg_->GetTopHwnd(), a.GetHwnd());  // b is hidden
  b.Wnd().ShowWindow(SW_SHOW);
  EXPECT_EQ(reg_->GetTopHwnd(), b.GetHwnd());
}

TEST_F(RegistryTest, RegisteredWindowsStayDisabledWhileAnyDialogIsStacked) {
  FakeDlg a("a", &ended_), b("b", &ended_);
  EXPECT_EQ(reg_->PushDlg(&a), kDlgRecallDone);
  EXPECT_FALSE(main_.IsWindowEnabled());
  SHostWnd late(L"LAYOUT:plain_host");
  late.Create(nullptr, 0, 0, 100, 100);
  reg_->AddWnd(late.m_hWnd);
  reg_->AddWnd(late.m_hWnd);  // kept once
  EXPECT_FALSE(late.IsWindowEnabled());
  reg_->PushDlg(&b);
  reg_->PopDlg(&b);  // a stays open
  EXPECT_FALSE(main_.IsWindowEnabled());
  reg_->PopDlg(&a);
  EXPECT_TRUE(main_.IsWindowEnabled());
  EXPECT_TRUE(late.IsWindowEnabled());
  EXPECT_TRUE(ended_.empty());

  late.EnableWindow(FALSE);
  reg_->RemoveWnd(late.m_hWnd);
  EXPECT_TRUE(late.IsWindowEnabled());
  late.EnableWindow(FALSE);
  reg_->RemoveWnd(late.m_hWnd);  // no longer registered: left alone
  EXPECT_FALSE(late.IsWindowEnabled());
}

TEST_F(RegistryTest, PoppingADialogEndsTheOnesAboveItNewestFirst) {
  FakeDlg a("a", &ended_), b("b", &ended_), c("c", &ended_);
  reg_->PushDlg(&a);
  reg_->PushDlg(&b);
  reg_->PushDlg(&c);
  EXPECT_EQ(reg_->PopDlg(&a), kDlgClosedByRecall);
  EXPECT_EQ(ended_, (std::vector<std::string>{"c", "b"}));
  EXPECT_TRUE(reg_->IsDlgStackEmpty());
  EXPECT_TRUE(main_.IsWindowEnabled());
}

TEST_F(RegistryTest, PopModesLeaveTheDialogsAboveOrRemoveNothing) {
  FakeDlg a("a", &ended_), b("b", &ended_);
  reg_->PushDlg(&a);
  reg_->PushDlg(&b);
  reg_->PopDlgWithMode(&a, CMgrDlgRecall::kPopLeavesAbove);
  EXPECT_TRUE(ended_.empty());
  EXPECT_EQ(reg_->GetTopHwnd(), GetDesktopWindow());
  reg_->PopDlgWithMode(&b, 7);  // an unknown mode removes nothing
  EXPECT_FALSE(reg_->IsDlgStackEmpty());
  reg_->PopDlg(&b);  // the mode was restored
  EXPECT_TRUE(reg_->IsDlgStackEmpty());
  EXPECT_TRUE(main_.IsWindowEnabled());
  EXPECT_EQ(reg_->PopDlg(nullptr), kDlgClosedByRecall);
  EXPECT_EQ(reg_->PopDlg(&a), kDlgClosedByRecall);
}

TEST_F(RegistryTest, CloseAllEndsEveryDialogNewestFirstWhileTheStackShrinks) {
  EXPECT_EQ(reg_->CloseAllDlgs(), kDlgClosedByRecall);
  FakeDlg a("a", &ended_), b("b", &ended_), c("c", &ended_);
  reg_->PushDlg(&a);
  reg_->PushDlg(&b);
  reg_->PushDlg(&c);
  EXPECT_EQ(reg_->CloseAllDlgs(), kDlgRecallDone);
  EXPECT_EQ(ended_, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_TRUE(reg_->IsDlgStackEmpty());
  EXPECT_TRUE(main_.IsWindowEnabled());
  EXPECT_EQ(reg_->CloseAllDlgs(), kDlgClosedByRecall);
}

// A picker-like window that gives no handle and leaves the stack only later.
TEST_F(RegistryTest, CloseAllReachesWindowsWithoutAHandle) {
  class Picker : public IDlgRecall {
   public:
    int closed = 0;
    int CloseByRecall() override { return ++closed, kDlgClosedByRecall; }
    HWND GetHwnd() override { return nullptr; }
  } picker;
  FakeDlg a("a", &ended_);
  reg_->PushDlg(&a);
  reg_->PushDlg(&picker);
  EXPECT_EQ(reg_->CloseAllDlgs(), kDlgRecallDone);
  EXPECT_EQ(picker.closed, 1);
  // a's pop took the picker off the stack without ending it a second time.
  EXPECT_EQ(ended_, std::vector<std::string>{"a"});
  EXPECT_TRUE(reg_->IsDlgStackEmpty());
}

}  // namespace
