#pragma once
// The popup window of a tracked menu: one row per item (icon bar, text), a hover highlight, and
// its own loop that ends when an item is chosen or the popup is dismissed.
//
// Threading: user-interface thread only.
#include <QtCore/qnamespace.h>

#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/kit/menu/SMenuItemWnd.h"

namespace SOUI {

class SMenuPopup : public SHostWnd {
 public:
  SMenuPopup(const SMenuEx& menu, int scale);

  // Shows the popup at the screen point (aligned by the TPM_ flags) and runs its loop; returns
  // the chosen id, 0 when dismissed.
  int Track(UINT flags, int x, int y, HWND owner);
  void End(int id);
  // The row of the item with that id (null for none).
  SWindow* FindItem(int id) const;

  SMessageLoop* GetMsgLoop() override { return &loop_; }
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 protected:
  BOOL OnDialogKey(UINT vk) override;

 private:
  void Build(const SMenuEx& menu);

  int scale_;
  SMenuLook look_;
  SMessageLoop loop_;
  bool ended_ = false;
  int chosen_ = 0;
  // The buttons still down from the press that opened the menu: their release ends nothing.
  Qt::MouseButtons heldAtOpen_;
};

}  // namespace SOUI
