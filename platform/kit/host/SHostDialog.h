#pragma once
// A modal host window: DoModal makes the window over its owner (disabled meanwhile), sends
// WM_INITDIALOG, shows it and runs its own message loop until EndDialog; the code given to
// EndDialog is DoModal's result. WM_CLOSE ends it with IDCANCEL; a command from a control with
// id IDOK, IDCANCEL or IDCLOSE ends it with that id; Enter and Escape press the controls with
// ids IDOK and IDCANCEL. A dialog whose window is destroyed without EndDialog ends as well, with
// the last code given to EndDialog (0 when none). As it closes with the keyboard, the dialog hands
// it to its owner, or to the window SetKeyboardHeir named (for a dialog without an owner).
//
// Threading: user-interface thread only.
#include <memory>

#include "platform/kit/host/SHostWnd.h"

namespace SOUI {

class SHostDialog : public SHostWnd {
 public:
  explicit SHostDialog(const std::wstring& layout = std::wstring());
  ~SHostDialog() override;

  virtual INT_PTR DoModal(HWND owner = nullptr);
  virtual void EndDialog(INT_PTR code);
  bool IsModal() const { return modalLoop_ != nullptr; }
  void SetKeyboardHeir(HWND heir) { keyboardHeir_ = heir; }

  SMessageLoop* GetMsgLoop() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 protected:
  BOOL OnDialogKey(UINT vk) override;

 private:
  std::unique_ptr<SMessageLoop> modalLoop_;
  INT_PTR code_ = 0;
  HWND keyboardHeir_ = nullptr;
};

}  // namespace SOUI
