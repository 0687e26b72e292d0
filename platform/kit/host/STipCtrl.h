#pragma once
// The kit's own tooltip: shows the tip text of the control under the mouse after a short rest,
// as a Qt tooltip, and hides it on a button press or when the mouse leaves the control.
//
// Threading: user-interface thread only.
#include <memory>
#include <string>

#include "platform/kit/core/kit_types.h"
#include "platform/kit/host/IToolTip.h"

class QTimer;

namespace SOUI {

class STipCtrl : public IToolTip {
 public:
  explicit STipCtrl(HWND host);
  ~STipCtrl() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void UpdateTip(const TIPID& id, RECT rc, const std::wstring& text, int scale) override;
  void ClearTip() override;
  void RelayEvent(const MSG* msg) override;
  const std::wstring& GetText() const { return text_; }

 private:
  void Show();
  HWND host_;
  TIPID id_;
  CRect rect_;
  std::wstring text_;
  CPoint last_;
  std::unique_ptr<QTimer> delay_;
};

class STipCtrlFactory : public IToolTipFactory {
 public:
  IToolTip* CreateToolTip(HWND host) override { return new STipCtrl(host); }
  void DestroyToolTip(IToolTip* tip) override { delete tip; }
};

}  // namespace SOUI
