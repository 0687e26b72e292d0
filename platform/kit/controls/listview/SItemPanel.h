#pragma once
// One row of a list view: a window made from the row template and filled by the adapter, placed
// by the view and recycled as the view scrolls. A press anywhere inside it (its child controls
// included, which still get the press) is told to its container first.
// The panel keeps its own focused child: the window inside it that last took the keyboard focus,
// which its view can store when the focus leaves the view and give the focus back to on return.
//
// Threading: user-interface thread only.
#include <QPointer>

#include <memory>

#include "platform/kit/window/SWindow.h"

class QObject;
class QWidget;

namespace SOUI {

class SItemPanel;

class IItemContainer {
 public:
  virtual ~IItemContainer() = default;
  virtual void OnItemPressed(SItemPanel* panel) = 0;
  virtual COLORREF GetItemBkColor(const SItemPanel* panel) const = 0;
};

class SItemPanel : public SWindow {
  SOUI_CLASS_NAME_EX(SItemPanel, SWindow, L"itempanel", Window)
 public:
  explicit SItemPanel(IItemContainer* container);
  ~SItemPanel() override;

  int GetItemIndex() const { return index_; }
  void SetItemIndex(int index) { index_ = index; }
  int GetViewType() const { return viewType_; }
  void SetViewType(int type) { viewType_ = type; }
  // Which column widths the children were placed for (-1 none yet).
  int GetColumnsVersion() const { return columnsVersion_; }
  void SetColumnsVersion(int version) { columnsVersion_ = version; }
  // Watches the presses and the focus of every window inside (after the template made them).
  void WatchChildren();

  // The pointer leaves the panel and every window inside it that shows the hover (Qt tells none
  // of them when the panel is hidden or moved away under a still pointer).
  void LeaveHover();

  // ---- focus inside the panel ----
  // Whether the keyboard focus is on a window inside the panel now.
  bool HasFocusInside() const;
  // Remembers the panel's focused child (none when no window inside took the focus since the
  // last ClearFocus).
  void StoreFocus();
  // Gives the focus back to the child remembered by StoreFocus while it can still take it.
  void RestoreFocus();
  // Forgets the focused child; when the focus is inside the panel it goes to the nearest
  // focusable window holding the panel (its view), so that it never lands in another panel.
  void ClearFocus();

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;

 private:
  friend class SItemPanelWatch;
  IItemContainer* container_;
  int index_ = -1;
  int viewType_ = 0;
  int columnsVersion_ = -1;
  std::unique_ptr<QObject> watch_;
  QPointer<QWidget> focused_;
  QPointer<QWidget> stored_;
};

}  // namespace SOUI
