#pragma once
// One row of a list view: a window made from the row template and filled by the adapter, placed
// by the view and recycled as the view scrolls. A press anywhere inside it (its child controls
// included, which still get the press) is told to its container first.
//
// Threading: user-interface thread only.
#include <memory>

#include "platform/kit/window/SWindow.h"

class QObject;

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
  // Watches the presses of every window inside (after the template made them).
  void WatchChildren();

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;

 private:
  friend class SItemPanelWatch;
  IItemContainer* container_;
  int index_ = -1;
  int viewType_ = 0;
  int columnsVersion_ = -1;
  std::unique_ptr<QObject> watch_;
};

}  // namespace SOUI
