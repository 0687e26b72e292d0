#pragma once
// The popup host a combo box opens its list in. It closes when the mouse is pressed outside it,
// on Enter or Escape, and tells its owner; events of its controls go to the owner first.
//
// Threading: user-interface thread only.
#include "platform/kit/host/SHostWnd.h"

namespace SOUI {

class SDropDownWnd;

class ISDropDownOwner {
 public:
  virtual ~ISDropDownOwner() = default;
  virtual SWindow* GetDropDownOwner() = 0;
  // An event of the drop-down's controls; TRUE when taken.
  virtual BOOL OnDropDownEvent(EventArgs* evt) = 0;
  // The drop-down is closing (by itself or by the owner).
  virtual void OnDropDownClosing(SDropDownWnd* dropDown, UINT code) = 0;
};

class SDropDownWnd : public SHostWnd {
 public:
  explicit SDropDownWnd(ISDropDownOwner* owner);
  // Opens at a rectangle of the screen.
  BOOL Create(const CRect& screenRect);
  // Closes with a code (IDOK a choice, IDCANCEL none).
  void EndDropDown(UINT code = IDCANCEL);
  bool IsClosing() const { return closing_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 protected:
  BOOL OnDialogKey(UINT vk) override;

 private:
  ISDropDownOwner* owner_;
  bool closing_ = false;
};

}  // namespace SOUI
