#pragma once
// "tileview": items of an adapter (ILvAdapter) shown as tiles in rows, made from the "template"
// child ("itemWidth", "itemHeight", "10dp" each when absent) and "marginSize" apart. Only the
// tiles on screen have item panels, recycled per view type while scrolling. A press on a tile
// (OnItemClick) or the arrows, Home and End select one, raising EventTVSelChanging (cancellable)
// and EventTVSelChanged; the wheel scrolls, and a thumb along the right edge shows and drags the
// position.
// The view's focus takes in the windows inside its tiles: it gains the focus (OnSetFocus) when
// the keyboard focus comes to it or into a tile from elsewhere, and loses it (OnKillFocus) when
// the focus goes elsewhere, not while it moves between the view and its tiles.
//
// Threading: user-interface thread only.
#include <QMetaObject>

#include <memory>

#include "platform/kit/controls/basic/SScrollThumb.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/listview/IMcAdapter.h"
#include "platform/kit/controls/listview/SItemPanelPool.h"
#include "platform/kit/controls/listview/STileViewItemLocator.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class STileView : public SWindow, public IItemContainer {
  SOUI_CLASS_NAME_EX(STileView, SWindow, L"tileview", Window)
 public:
  STileView();
  ~STileView() override;
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;

  BOOL SetAdapter(ILvAdapter* adapter);
  ILvAdapter* GetAdapter() const { return adapter_; }
  void onDataSetChanged();
  virtual void SetSel(int index, BOOL notify = FALSE);
  int GetSel() const { return sel_; }
  void EnsureVisible(int index);
  SItemPanel* GetItemPanel(int index) const;
  STileViewItemLocator* GetItemLocator() const { return locator_.get(); }
  int GetScrollPos() const { return scrollPos_; }
  void SetScrollPos(int pos);
  int GetVisibleItemCount() const { return static_cast<int>(panels_.Visible().size()); }
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // IItemContainer
  void OnItemPressed(SItemPanel* panel) override;
  COLORREF GetItemBkColor(const SItemPanel* panel) const override;

 protected:
  // A press on an item's panel.
  virtual void OnItemClick(int index);
  // Places the panels of the items on screen.
  virtual void UpdateVisibleItems();
  void OnSize(UINT type, CSize size) override;
  void OnSetScale(int scale) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return wantTab_ ? DLGC_WANTALLKEYS : DLGC_WANTARROWS; }
  void OnDestroy() override;

  std::unique_ptr<STileViewItemLocator> locator_;
  SItemPanelPool panels_{this};

 private:
  int ItemCount() const;
  // Whether `widget` is the view's own or one inside it.
  bool Holds(const QWidget* widget) const;
  void OnFocusMoved(QWidget* from, QWidget* to);

  SDataSetObserver observer_;
  CAutoRefPtr<ILvAdapter> adapter_;
  pugi::xml_document template_;
  SScrollThumb* thumb_ = nullptr;
  SLayoutSize marginSize_{10.0f, SLayoutSize::dp};
  bool wantTab_ = false;
  int sel_ = -1;
  int scrollPos_ = 0;
  COLORREF crItemSelBkgnd_ = RGBA(0xCC, 0xE8, 0xFF, 0xFF);
  QMetaObject::Connection focusWatch_;
};

class SObjectFactoryMgr;
void RegisterTileViewControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
