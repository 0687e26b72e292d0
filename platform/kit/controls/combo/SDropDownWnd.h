#pragma once
// The popup host a combo box opens its list in. It closes when the mouse is pressed outside it,
// on Enter or Escape, and tells its owner; events of its controls go to the owner first. It may
// open by sliding out of its owner's edge. Where a compositing manager runs it casts a soft
// shadow (see popup_shadow.h).
//
// Threading: user-interface thread only.
#include <memory>

#include "platform/kit/host/SHostWnd.h"

class QVariantAnimation;

namespace SOUI {

class PopupShadow;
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
  ~SDropDownWnd() override;
  // Opens at a rectangle of the screen.
  BOOL Create(const CRect& screenRect);
  // Closes with a code (IDOK a choice, IDCANCEL none).
  void EndDropDown(UINT code = IDCANCEL);
  bool IsClosing() const { return closing_; }
  // Shows the window growing out of the edge it touches over `time` ms: from its top edge
  // downwards, or from its bottom edge upwards. The content keeps its full size and slides in
  // behind the growing edge.
  void SlideOpen(int time, bool downward);
  bool IsSliding() const { return sliding_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 protected:
  BOOL OnDialogKey(UINT vk) override;

 private:
  // Shows `extent` pixels of the window's height, the content placed to slide.
  void ShowSlideExtent(int extent);
  // The content at its full size, placed for the extent shown (all of it once the slide ended).
  void PlaceContent();

  ISDropDownOwner* owner_;
  bool closing_ = false;
  bool sliding_ = false;
  bool downward_ = true;
  CRect fullRect_;  // on the screen
  int extent_ = 0;  // of the window's height shown
  std::unique_ptr<QVariantAnimation> slide_;
  std::unique_ptr<PopupShadow> shadow_;
};

}  // namespace SOUI
