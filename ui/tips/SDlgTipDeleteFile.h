#pragma once
// The confirmation before a recorded file leaves the list: "确认删除视频“name”？" with the box
// "同时删除本地文件", the name or path shown with nothing in it drawn as nothing. A file outside the
// recording folders is named by its whole path on as many lines as it takes, and so is a name
// holding characters shown as codes or symbols: the window grows by those lines and stays on its
// monitor, and a path longer than the monitor (or ten lines) leaves room for is shortened as paths
// are (uikit/pathlines). A folder is named as a folder; the box shows only when the prompt offers
// it.
// The box starts as the opener says; whichever way the dialog ends, the box's state is kept for the
// opener to read after the modal run. Ends with 1 for OK, 2 for cancel, 8 for the close button,
// Esc or the window's close, 100 when the window registry closed it.
//
// Threading: user-interface thread only.
#include <string>

#include "app/filelist/DeletePrompt.h"
#include "ui/tips/SDlgTipBase.h"

namespace SOUI {

class SDlgTipDeleteFile : public SDlgTipBase {
 public:
  SDlgTipDeleteFile(const DeletePrompt& prompt, bool deleteFile);

  // The box's state when the dialog ended (the given one before).
  bool GetDeleteFile() const { return deleteFile_; }
  const std::wstring& GetMessage() const { return message_; }

  void EndDialog(INT_PTR code) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnInitDialog();
  // Lays the whole path or name out in lines and makes the window taller by the lines beyond the first.
  void WrapMessage(SWindow* text);

  std::wstring start_;
  std::wstring message_;
  std::wstring path_;
  bool wrap_;
  bool offerDeleteFile_;
  bool deleteFile_;
  SWindow* chkDelete_ = nullptr;
};

}  // namespace SOUI
