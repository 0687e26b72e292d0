#pragma once
// A shown host window that hands the image controls' messages on, the test server, and
// pictures encoded as PNG.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

#include "platform/kit/host/SHostWnd.h"
#include "tests/uikit/controls/urlimage/PictureServer.h"
#include "tests/uikit/uikit_test_app.h"
#include "uikit/controls/urlimage/SImageWndEx.h"

namespace urlimage_test {

class ForwardingHost : public SOUI::SHostWnd {
 public:
  using SOUI::SHostWnd::SHostWnd;
  int loaded = 0;     // messages that reached a live control
  int unclaimed = 0;  // messages naming no live control
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD mapId = 0) override {
    if (msg == SOUI::WM_IMAGE_URL_LOADED) {
      ++(SOUI::SImageWndEx::ForwardUrlLoaded(lParam) ? loaded : unclaimed);
      return TRUE;
    }
    return SOUI::SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, mapId);
  }
};

inline std::string Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

inline QImage Filled(int width, int height, QColor colour) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

class UrlImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SOUI::RegisterImageWndEx(uikit_test::App());
    ASSERT_NE(host.Create(nullptr, 0, 0, 0, 0), nullptr);
    host.ShowWindow(SW_SHOW);
    host.UpdateLayout();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetNativeWidget()->windowHandle()));
  }
  void TearDown() override {
    while (!controls.empty()) Destroy(controls.back());
  }

  // A control at x, y of 40 × 40 with the attributes, its loads bounded to ten seconds.
  SOUI::SImageWndEx* Make(int x, int y, const std::vector<std::pair<std::wstring, std::wstring>>& attrs = {}) {
    auto* control = new SOUI::SImageWndEx;
    host.GetRoot()->InsertChild(control);
    control->SetAttribute(L"pos", std::to_wstring(x) + L"," + std::to_wstring(y) + L",@40,@40");
    control->SetAttribute(L"url_toconn", L"10000");
    control->SetAttribute(L"url_torecv", L"10000");
    for (const auto& [name, value] : attrs) EXPECT_GE(control->SetAttribute(name, value), 0) << name;
    host.UpdateLayout();
    controls.push_back(control);
    return control;
  }
  // Destroyed at once, here, as a host destroys its windows.
  void Destroy(SOUI::SImageWndEx* control) {
    std::erase(controls, control);
    host.GetRoot()->RemoveChild(control);
    delete control;
  }
  bool WaitLoaded(int count) {
    return uikit_test::PumpUntil([&] { return host.loaded >= count; });
  }
  QRgb Pixel(int x, int y) {
    host.UpdateLayout();
    return host.GetNativeWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32).pixel(x, y);
  }

  ForwardingHost host{L"LAYOUT:urlimage_host"};
  PictureServer server;
  std::vector<SOUI::SImageWndEx*> controls;
};

}  // namespace urlimage_test
