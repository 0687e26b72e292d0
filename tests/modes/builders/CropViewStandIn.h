#pragma once
// A frame window for the custom-area mode's tests: a real window of ours (a top-level Qt widget)
// that counts the initialisation and close messages it gets and stays until the test ends.
#include <QWidget>

#include <memory>

#include "platform/kit/host/SNativeWnd.h"

class CropViewStandIn : public SOUI::SNativeWnd {
 public:
  HWND Make() { return CreateNative(widget_.get(), L"", SOUI::WS_POPUP, 0, 0, 0, 20, 20, nullptr); }

  BOOL ProcessWindowMessage(HWND, UINT msg, WPARAM, LPARAM, LRESULT& result, DWORD) override {
    if (msg == WM_INITDIALOG) ++inits;
    if (msg == WM_CLOSE) ++closes;
    result = 0;
    return msg == WM_INITDIALOG || msg == WM_CLOSE;
  }

  int inits = 0;
  int closes = 0;

 private:
  std::unique_ptr<QWidget> widget_ = std::make_unique<QWidget>();
};
