#pragma once
// A shown host window with a white 320 × 240 root that each test fills with controls from XML,
// recording every event that reaches the host.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SHostWnd.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

namespace kit_test {

class EventHost : public SOUI::SHostWnd {
 public:
  using SOUI::SHostWnd::SHostWnd;
  struct Fired {
    int id;
    std::wstring name;  // the event's name
    std::wstring from;  // the sender's name
  };
  std::vector<Fired> fired;
  BOOL _HandleEvent(SOUI::EventArgs* evt) override {
    fired.push_back({evt->GetEventID(), evt->GetEventName(), evt->nameFrom});
    return TRUE;
  }
  int Count(int id, const std::wstring& from = std::wstring()) const {
    int n = 0;
    for (const Fired& f : fired) n += f.id == id && (from.empty() || f.from == from);
    return n;
  }
};

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SOUI::RegisterStockControls(App());
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    window = host.GetNativeWidget()->windowHandle();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

  // Makes the controls of `xml` under the root and lays them out.
  void Add(const std::wstring& xml) {
    host.GetRoot()->CreateChildren(xml);
    host.UpdateLayout();
  }
  template <class T>
  T* Find(const std::wstring& name) {
    return host.FindChildByName2<T>(name);
  }
  QImage Render() {
    host.UpdateLayout();
    return host.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  }
  void Click(const QPoint& pt, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseMove(window, pt);
    QTest::mouseClick(window, Qt::LeftButton, mods, pt);
  }
  void Focus(SOUI::SWindow* w) {
    host.GetNativeWidget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    w->SetFocus();
    ASSERT_EVENTUALLY(w->IsFocused());
  }
  void Type(const QString& text) {
    for (QChar ch : text) QTest::keyClick(window, ch.toLatin1());
  }
  static QPoint Centre(SOUI::SWindow* w) {
    SOUI::CRect rc = w->GetWindowRect();
    return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
  }

  EventHost host{L"LAYOUT:controls_host"};
  QWindow* window = nullptr;
};

}  // namespace kit_test
