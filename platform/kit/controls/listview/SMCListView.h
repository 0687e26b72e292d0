#pragma once
// "mclistview": a list of rows in columns whose data an adapter (IMcAdapter) gives. Only the
// rows on screen have item panels, made from the "template" child and recycled per view type
// while scrolling. Rows are "itemHeight" high; without it, each row is as high as the adapter
// measures it once it comes on screen, "defHeight" ("30dp" by default) before; a panel's children
// are placed in the columns of the "header" child, which sits across the top ("headerHeight").
// A click on a header item sorts through the adapter and keeps the selected row's data
// selected. A press on a row, or the arrows, Page Up/Down, Home and End, select a row, raising
// EventLVSelChanging (15100, cancellable) and EventLVSelChanged (15101). The wheel scrolls by
// "scrollSpeed" pixels a notch. Rows are "dividerSize" apart. Columns wider than the list scroll
// sideways under a thumb along the bottom, the header with them; a thumb along the right edge
// shows the vertical position; the rows end above the bottom thumb.
//
// Threading: user-interface thread only.
#include <memory>
#include <vector>

#include "platform/kit/controls/basic/SScrollThumb.h"
#include "platform/kit/controls/listview/IMcAdapter.h"
#include "platform/kit/controls/listview/SHeaderCtrl.h"
#include "platform/kit/controls/listview/SItemPanelPool.h"
#include "platform/kit/controls/listview/SListViewItemLocator.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SMCListView : public SWindow, public IItemContainer {
  SOUI_CLASS_NAME_EX(SMCListView, SWindow, L"mclistview", Window)
 public:
  SMCListView();
  ~SMCListView() override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  // Takes a reference on the adapter (null detaches).
  BOOL SetAdapter(IMcAdapter* adapter);
  IMcAdapter* GetAdapter() const { return adapter_; }
  void OnDataSetChanged();
  // The adapter's rows can no longer be trusted: every panel is refilled from scratch. Virtual so
  // that a list whose adapter invalidates for a selection change can keep its panels in place.
  virtual void OnDataSetInvalidated();
  int GetSel() const { return sel_; }
  // Virtual so that a list keeping its selection elsewhere decides what a new current row means.
  virtual void SetSel(int row, BOOL notify = FALSE);
  void EnsureVisible(int row, bool alignTop = false);
  int InsertColumn(int index, const std::wstring& text, int width, LPARAM data = 0);
  BOOL DeleteColumn(int index);
  int GetColumnCount() const;
  int GetHeaderHeight() const;
  SHeaderCtrl* GetHeaderCtrl() const { return header_; }
  CRect GetListRect() const;
  SItemPanel* GetItemPanel(int row) const;
  // Where the rows are; null until the layout gave the list its row template.
  // Null too when the rows are each of their own height.
  const SListViewItemLocatorFix* GetItemLocator() const {
    return dynamic_cast<const SListViewItemLocatorFix*>(locator_.get());
  }
  // Where the rows are, of one height or each of its own; null until the row template came.
  const SListViewItemLocator* GetRowLocator() const { return locator_.get(); }
  int GetScrollPos() const { return scrollPos_; }
  void SetScrollPos(int pos);
  int GetHScrollPos() const { return hscrollPos_; }
  void SetHScrollPos(int pos);
  // A scroll bar that is not allowed never shows; without the horizontal one the columns stay
  // at the left edge. Both are allowed at first.
  void SetHScrollBarAllowed(bool allowed);
  void SetVScrollBarAllowed(bool allowed);
  int GetTotalHeight() const;
  // The height of the rows seen at once: the list area less a horizontal thumb over its bottom.
  int GetPageHeight() const { return GetScrollBars().vpage; }
  int GetVisibleRowCount() const { return static_cast<int>(panels_.Visible().size()); }
  // Every panel made so far (visible and recycled).
  int GetPanelCount() const { return panels_.Count(); }

  // IItemContainer
  void OnItemPressed(SItemPanel* panel) override;
  COLORREF GetItemBkColor(const SItemPanel* panel) const override;

 protected:
  void OnSize(UINT type, CSize size) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }
  void OnDestroy() override;
  // Rows take the template's heights at the new scale; rows of their own height are measured again.
  void OnSetScale(int scale) override;
  // The item state a row's panel is bound with: checked for the one selected row here; a list
  // whose adapter keeps a multiple selection answers from it.
  virtual DWORD GetRowState(int row) const;
  // Moves the current row without events or panel states (for an overriding SetSel).
  void SetCurrentRow(int row) { sel_ = row; }
  const std::vector<SItemPanel*>& GetVisiblePanels() const { return panels_.Visible(); }

 private:
  // Which bars show and the pages they leave, from the content and the list's size.
  struct ScrollBars {
    bool vertical = false;
    bool horizontal = false;
    int vpage = 0;
    int hpage = 0;
  };
  ScrollBars GetScrollBars() const;
  // Row heights from the template and "dividerSize", in pixels at the list's scale.
  void MakeLocator();
  // Keeps both positions inside the content, then places the header and the rows.
  void ClampAndPlace();
  void UpdateVisibleItems();
  // Binds, measures and places the panels of the rows on screen.
  void PlaceVisibleRows();
  void PlaceColumns(SItemPanel* panel);
  void PlaceParts();
  bool OnHeaderClick(EventArgs* evt);
  void OnColumnsChanged();
  // The adapter's column shown at a header position (items may have been swapped).
  int AdapterColumn(int position) const;
  int RowCount() const;

  SDataSetObserver observer_;
  CAutoRefPtr<IMcAdapter> adapter_;
  pugi::xml_document template_;
  std::unique_ptr<SListViewItemLocator> locator_;
  SHeaderCtrl* header_ = nullptr;
  SWindow* area_ = nullptr;   // holds the row panels, clipped below the header
  SScrollThumb* thumb_ = nullptr;
  SScrollThumb* hthumb_ = nullptr;
  SItemPanelPool panels_{this};
  int sel_ = -1;
  int scrollPos_ = 0;
  int hscrollPos_ = 0;
  bool hscrollAllowed_ = true;
  bool vscrollAllowed_ = true;
  int columnsVersion_ = 0;
  std::vector<int> columnOrder_;  // header position -> adapter column
  SLayoutSize itemHeight_;  // none or 0: rows of their own height
  SLayoutSize defHeight_{30.0f, SLayoutSize::dp};
  SLayoutSize headerHeight_{0.0f, SLayoutSize::dp};
  SLayoutSize dividerSize_{0.0f, SLayoutSize::dp};
  int scrollSpeed_ = 100;
  COLORREF crItemBkgnd_ = CR_INVALID;
  COLORREF crItemSelBkgnd_ = RGBA(0xCC, 0xE8, 0xFF, 0xFF);
};

class SObjectFactoryMgr;
void RegisterListViewControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
