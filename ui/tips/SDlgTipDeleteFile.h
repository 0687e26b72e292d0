#pragma once
// The confirmation before a recorded file leaves the list: "确认删除视频“name”？" with the box
// "同时删除本地文件". The box starts as the opener says; whichever way the dialog ends, the box's
// state is kept for the opener to read after the modal run. Ends with 1 for OK, 2 for cancel,
// 8 for the close button, Esc or the window's close, 100 when the window registry closed it.
//
// Threading: user-interface thread only.
#include <string>

#include "ui/tips/SDlgTipBase.h"

namespace SOUI {

class SDlgTipDeleteFile : public SDlgTipBase {
 public:
  SDlgTipDeleteFile(const std::wstring& fileName, bool deleteFile);

  // The box's state when the dialog ended (the given one before).
  bool GetDeleteFile() const { return deleteFile_; }
  const std::wstring& GetMessage() const { return message_; }

  void EndDialog(INT_PTR code) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnInitDialog();

  std::wstring message_;
  bool deleteFile_;
  SWindow* chkDelete_ = nullptr;
};

}  // namespace SOUI
