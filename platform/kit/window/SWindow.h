#pragma once
// A control of the kit ("window"): a node of a host window's tree, backed by a Qt widget that
// gives it input, focus, mouse capture, timers and painting. Rectangles are in the host window's
// client coordinates. Messages reach a window through ProcessSwndMessage, which derived controls
// override to handle their own first and pass the rest on (SetMsgHandled(FALSE) lets a handled
// message go on down the chain).
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/core/SEventSet.h"
#include "platform/kit/layout/ILayout.h"
#include "platform/kit/skin/ISkinObj.h"
#include "platform/kit/window/ISwndContainer.h"
#include "platform/kit/window/SwndStyle.h"

class QWidget;

namespace SOUI {

class SWindowWidget;

class SWindow : public SObject, public ILayoutNode {
  SOUI_CLASS_NAME_EX(SWindow, SObject, L"window", Window)
  friend class SWindowWidget;

 public:
  SWindow();
  ~SWindow() override;
  SWindow(const SWindow&) = delete;
  SWindow& operator=(const SWindow&) = delete;

  // ---- tree ----
  SWindow* GetParent() const { return parent_; }
  SWindow* GetRoot();
  int GetChildrenCount() const { return static_cast<int>(children_.size()); }
  SWindow* GetChild(int index) const;
  SWindow* GetFirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  SWindow* GetLastChild() const { return children_.empty() ? nullptr : children_.back(); }
  // Takes ownership; `after` null appends (on top), otherwise inserts above `after`.
  void InsertChild(SWindow* child, SWindow* after = nullptr);
  // Detaches without destroying; the caller owns the child afterwards.
  bool RemoveChild(SWindow* child);
  // Sends WM_DESTROY to the child's tree, detaches it and deletes it from the event loop once no
  // handler of its windows runs (so a window may be destroyed from inside its own handlers, also
  // while one of them waits in a modal loop).
  bool DestroyChild(SWindow* child);
  void DestroyAllChildren();
  // Children made from the elements of a node (the node's own attributes are not read).
  BOOL CreateChildren(pugi::xml_node node);
  // Children made from XML text; returns the last one made (null when none).
  SWindow* CreateChildren(const std::wstring& xml);
  // The first match among the children, then among their descendants; depth -1 is unlimited.
  SWindow* FindChildByName(const std::wstring& name, int depth = -1) const;
  SWindow* FindChildByID(int id, int depth = -1) const;
  // FindChildByName with a class check; a miss writes the kit's diagnostic to the debug output.
  template <class T>
  T* FindChildByName2(const std::wstring& name, int depth = -1) const {
    SWindow* w = FindChildByName(name, depth);
    if (w && w->IsClass(T::GetClassName())) {
      if (T* t = dynamic_cast<T*>(w)) return t;
    }
    ReportFindMiss(T::GetClassName(), name, depth);
    return nullptr;
  }
  // Moves this window above its siblings (a content child stays under its parent's parts).
  void BringWindowToTop();

  // ---- lifetime ----
  // Counts a handler of the window on the stack while it lives: a destroyed window tree with a
  // running handler is deleted only after the last of them returned (see deferred_delete.h).
  class HandlerScope {
   public:
    explicit HandlerScope(SWindow* window) : window_(window) { ++window_->handlersRunning_; }
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

   private:
    SWindow* window_;
  };
  // Whether a handler of this window, or of a window below it, is running.
  bool IsTreeBusy() const;
  // Marks the tree as destroyed and waiting for deletion: the end of its last handler says so.
  void MarkTreeAwaitingDelete();

  // ---- host ----
  ISwndContainer* GetContainer() const { return container_; }
  void SetContainer(ISwndContainer* container);
  HWND GetHostHwnd() const { return container_ ? container_->GetHostHwnd() : nullptr; }
  QWidget* GetWidget() const;

  // ---- attributes and XML ----
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  BOOL InitFromXml(pugi::xml_node node) override;
  // Applies a style class's attributes; false when no pool has it.
  bool ApplyStyleClass(const std::wstring& className);

  // ---- messages ----
  LRESULT SSendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL* handled = nullptr);
  virtual BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  BOOL IsMsgHandled() const { return msgHandled_; }
  void SetMsgHandled(BOOL handled) { msgHandled_ = handled; }

  // ---- events ----
  SEventSet* GetEventSet() { return &events_; }
  int subscribeEvent(int id, EventHandler handler) { return events_.subscribeEvent(id, std::move(handler)); }
  // Raises the event on this window; an unhandled event goes on to the host window, unless this
  // window's events are muted.
  virtual BOOL FireEvent(EventArgs& evt);
  BOOL FireCommand();

  // ---- geometry and layout ----
  CRect GetWindowRect() const { return rcWindow_; }
  // The window rectangle without the margin.
  CRect GetClientRect() const;
  // Where the text and the children go: the client rectangle without the padding.
  CRect GetChildrenLayoutRect() const override;
  void Move(const CRect& rc);
  void Move(int x, int y, int cx = -1, int cy = -1);
  // Marks the layout as out of date and schedules a pass through the host.
  void RequestRelayout();
  // Lays out the children again now when marked.
  void UpdateLayout();
  bool IsLayoutDirty() const { return layoutDirty_; }
  ILayout* GetLayout() const { return layout_.get(); }
  SLayoutParam* GetLayoutParamPtr() { return &layoutParam_; }
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;
  int GetScale() const { return scale_; }

  // ---- state ----
  DWORD GetState() const { return state_; }
  DWORD ModifyState(DWORD add, DWORD remove, BOOL update = FALSE);
  bool IsChecked() const { return (state_ & WndState_Check) != 0; }
  void SetCheck(bool checked);
  bool IsVisible(BOOL checkParent = FALSE) const;
  void SetVisible(BOOL visible, BOOL update = FALSE);
  bool IsDisabled(BOOL checkParent = FALSE) const;
  void EnableWindow(BOOL enable, BOOL update = FALSE);
  bool IsFocusable() const { return focusable_; }
  void SetFocus();
  void KillFocus();
  bool IsFocused() const;
  // Mouse capture: every mouse message goes to this window until released.
  void SetCapture();
  void ReleaseCapture();
  static SWindow* GetCapture();

  // ---- text ----
  const std::wstring& GetWindowText() const { return text_; }
  virtual void SetWindowText(const std::wstring& text);
  const std::wstring& GetToolTipText() const { return tip_; }
  void SetToolTipText(const std::wstring& tip) { tip_ = tip; }
  ULONG_PTR GetUserData() const { return userData_; }
  void SetUserData(ULONG_PTR data) { userData_ = data; }
  // The accelerator of the "accel" attribute (virtual key and MK_CONTROL/MK_SHIFT/alt bits).
  UINT GetAccelKey() const { return accelKey_; }
  UINT GetAccelModifiers() const { return accelModifiers_; }

  // Shows a cursor over this window: "arrow", "hand", "ibeam", "cross", "wait", "help",
  // "sizewe", "sizens", "sizenesw", "sizenwse", "sizeall", or a cursor resource ("CURSOR:pen").
  void SetCursorShape(const std::wstring& name);

  // The tip of the point (a control may give parts of itself their own tips); false for none.
  struct ToolTipInfo {
    SWindow* swnd = nullptr;
    DWORD cookie = 0;  // tells apart the tips of one window
    CRect rcTarget;
    std::wstring text;
  };
  virtual bool OnUpdateToolTip(CPoint pt, ToolTipInfo& info);

  // Selects the window's font and normal text colour into a target (for measuring text).
  void BeforePaintEx(IRenderTarget* rt);
  // Where the window's text is drawn.
  virtual void GetTextRect(RECT* rc) const;
  // Tints the window and its children (controls with skins follow the colour).
  virtual void OnColorize(COLORREF cr);

  // ---- look ----
  SwndStyle& GetStyle() { return style_; }
  const SwndStyle& GetStyle() const { return style_; }
  ISkinObj* GetSkin() const;
  // The skin of that name as this window finds it (none for an empty name): its host's own
  // layout's first, then those of the pools, so that another window's skin of the same name is
  // never taken; at the window's scale, or at `scale`. Looked up at every use, so a new scale finds
  // the skin's scaled version.
  ISkinObj* NamedSkin(const std::wstring& name) const;
  ISkinObj* NamedSkin(const std::wstring& name, int scale) const;
  IFont* GetFont() const;
  void Invalidate();
  // Paints the window at once: on the screen when it is shown, otherwise on a memory target of
  // its size, so that what its paint does beside drawing still happens.
  void PaintNow();

  // ---- timers (per window, by id) ----
  BOOL SetTimer(UINT_PTR id, UINT elapse);
  void KillTimer(UINT_PTR id);

  // ---- ILayoutNode ----
  int GetLayoutChildCount() const override { return GetChildrenCount(); }
  ILayoutNode* GetLayoutChild(int index) const override { return GetChild(index); }
  const SLayoutParam& GetLayoutParam() const override { return layoutParam_; }
  bool IsLayoutParticipant() const override { return visible_ || layoutParam_.display; }
  int GetLayoutScale() const override { return scale_; }
  void MoveLayoutRect(const CRect& rc) override { Move(rc); }

 protected:
  // Takes ownership of a window that is a part of this control (a scroll bar's thumb) rather
  // than content: it lies above the children, follows this window's host, scale and geometry and
  // gets input and WM_DESTROY like a child, but child counts, lookups, the layout and
  // DestroyAllChildren never see it, so clearing the content leaves the control whole.
  void InsertPart(SWindow* part);

  // Handlers the base message map calls; each marks the message handled unless it calls
  // SetMsgHandled(FALSE).
  virtual void OnPaint(IRenderTarget* rt);
  virtual int OnCreate(void*) { return 0; }
  virtual void OnDestroy();
  virtual void OnSize(UINT type, CSize size);
  virtual void OnShowWindow(BOOL show, UINT status);
  virtual void OnEnable(BOOL enable);
  virtual void OnLButtonDown(UINT flags, CPoint pt);
  virtual void OnLButtonUp(UINT flags, CPoint pt);
  virtual void OnLButtonDblClk(UINT flags, CPoint pt);
  virtual void OnRButtonDown(UINT flags, CPoint pt);
  virtual void OnRButtonUp(UINT flags, CPoint pt);
  virtual void OnMouseMove(UINT flags, CPoint pt);
  virtual void OnMouseHover(UINT flags, CPoint pt);
  virtual void OnMouseLeave();
  virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint pt);
  virtual void OnTimer(UINT_PTR id);
  virtual void OnSetFocus();
  virtual void OnKillFocus();
  virtual void OnKeyDown(UINT vk, UINT repeat, UINT flags);
  virtual void OnKeyUp(UINT vk, UINT repeat, UINT flags);
  virtual void OnChar(UINT ch, UINT repeat, UINT flags);
  // What keys the window wants before the dialog's own keys (DLGC_ flags).
  virtual UINT OnGetDlgCode() { return 0; }
  virtual void OnSetScale(int scale);
  // Before each mouse move (WM_SETCURSOR): the window's "cursor" unless a control shows its own.
  virtual BOOL OnSetCursor(CPoint pt);
  // After each layout pass over this window (also one that found no children, or a resize): a
  // control whose look follows its content (a scroll range) catches up here.
  virtual void OnChildrenLaidOut() {}

  // Painting in steps: state font and colour, background, content, restore.
  void BeforePaint(IRenderTarget* rt);
  virtual void OnDrawBackground(IRenderTarget* rt);
  virtual void OnDrawContent(IRenderTarget* rt);
  // The text format for the window's text.
  virtual UINT GetTextFormat() const { return style_.GetTextAlign(); }
  // The content's own size (text or skin) inside a width limit (-1 none).
  virtual CSize GetContentSize(int widthLimit);

 private:
  // Makes `child` ours in the widget tree and gives it our host and scale.
  void Adopt(SWindow* child);
  // Raises a content child's widget above its siblings and keeps the parts above it.
  void StackOnTop(SWindow* child);
  void SendDestroyTree();
  void LayoutChildren();
  void ReportFindMiss(LPCWSTR className, const std::wstring& name, int depth) const;
  void SyncWidgetGeometry();
  void ApplyCursor();
  void PropagateContainer(ISwndContainer* container, int scale);
  void DeliverMouse(UINT msg, WPARAM keys, CPoint pt);

  SWindow* parent_ = nullptr;
  std::vector<SWindow*> children_;
  std::vector<SWindow*> parts_;
  ISwndContainer* container_ = nullptr;
  CRect rcWindow_;
  SLayoutParam layoutParam_;
  std::unique_ptr<ILayout> layout_;
  std::unique_ptr<SWindowWidget> widget_;
  std::wstring pendingGravity_;
  bool layoutDirty_ = true;
  SLayoutSize maxWidth_{-1.0f, SLayoutSize::px};
  int scale_ = 100;

  DWORD state_ = WndState_Normal;
  bool visible_ = true;
  bool focusable_ = false;
  bool msgHandled_ = TRUE;
  int handlersRunning_ = 0;
  bool awaitingDelete_ = false;

  std::wstring text_;
  std::wstring rawText_;  // the layout's text before translation
  std::wstring tip_;
  std::wstring skinName_;
  ULONG_PTR userData_ = 0;
  UINT accelKey_ = 0;
  UINT accelModifiers_ = 0;
  SwndStyle style_;
  SEventSet events_;
  std::map<UINT_PTR, int> timers_;  // window timer id -> Qt timer id
};

// Parses an accelerator text ("enter", "esc", "ctrl+s", "n"); false when it names no key.
bool ParseAccelerator(const std::wstring& text, UINT* vk, UINT* modifiers);

}  // namespace SOUI
