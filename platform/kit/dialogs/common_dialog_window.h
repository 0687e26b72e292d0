#pragma once
// A common dialog (colour, font) made of toolkit widgets, registered as a window of the message
// core while it runs: hooks get its handle, and WM_CLOSE sent to that handle cancels it, as the
// close box would. The dialog keeps the window manager's frame; it is centred on its owner and
// stays above it.
//
// Threading: user-interface thread only.
#include <QDialog>

class QBoxLayout;

#include "platform/kit/host/SNativeWnd.h"

class CommonDialogWindow : public SOUI::SNativeWnd {
 public:
  // Registers `dialog` (which outlives this object) under `title`, owned by `owner`.
  CommonDialogWindow(QDialog& dialog, const std::wstring& title, HWND owner);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  QDialog& dialog_;
};


// The row of OK ("btn_ok", the default button) and cancel ("btn_cancel") at the right, which
// accept and reject `dialog`.
QBoxLayout* OkCancelRow(QDialog& dialog);
