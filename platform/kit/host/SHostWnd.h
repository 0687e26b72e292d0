#pragma once
// A host window: a top-level, frameless window made from a layout resource ("LAYOUT:NAME"), with
// the tree of kit windows under its root. The layout's top element gives the window's title,
// size ("-1" follows the content), minimum size, translucency and kind; its "root" child is the
// root window; "skin" and "style" children are pools of its own, each of which may also take the
// entries of a resource it names by "src" (see shared_section.h).
//
// Threading: user-interface thread only.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/kit/host/IToolTip.h"
#include "platform/kit/host/edge_resize.h"
#include "platform/kit/host/SAccelerator.h"
#include "platform/kit/host/SMessageLoop.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/core/windows.h"
#include "platform/kit/skin/SSkinPool.h"
#include "platform/kit/skin/SStylePool.h"
#include "platform/kit/window/SWindow.h"

class QObject;
class QTimer;

namespace SOUI {

inline constexpr WPARAM SC_SIZE = 0xF000;
inline constexpr WPARAM SC_MOVE = 0xF010;
inline constexpr WPARAM SC_MINIMIZE = 0xF020;
inline constexpr WPARAM SC_MAXIMIZE = 0xF030;
inline constexpr WPARAM SC_CLOSE = 0xF060;
inline constexpr DWORD AW_HIDE = 0x00010000;
inline constexpr DWORD AW_BLEND = 0x00080000;

class SHostWidget;
class SeeThroughShape;

// Told once per animation frame while registered with a host.
class ITimelineHandler {
 public:
  virtual ~ITimelineHandler() = default;
  virtual void OnNextFrame() = 0;
};

class SHostWnd : public SNativeWnd, public ISwndContainer {
 public:
  explicit SHostWnd(const std::wstring& layout = std::wstring());
  ~SHostWnd() override;

  HWND Create(HWND owner, DWORD style, DWORD exStyle, int x, int y, int cx, int cy);
  HWND Create(HWND owner = nullptr, int x = 0, int y = 0, int cx = 0, int cy = 0);

  // Builds the window from the layout's top element.
  virtual BOOL InitFromXml(pugi::xml_node node);
  // The loop this window runs in (the application's main loop).
  virtual SMessageLoop* GetMsgLoop();

  SWindow* GetRoot() const { return root_.get(); }
  SWindow* FindChildByName(const std::wstring& name, int depth = -1) const { return root_->FindChildByName(name, depth); }
  SWindow* FindChildByID(int id, int depth = -1) const { return root_->FindChildByID(id, depth); }
  template <class T>
  T* FindChildByName2(const std::wstring& name, int depth = -1) const {
    return root_->FindChildByName2<T>(name, depth);
  }

  int GetScale() const { return root_->GetScale(); }
  // Sends the scale message down the tree (each window re-lays itself out).
  void SetScale(int scale);
  // The "minSize" of the layout in pixels at a scale (0 × 0 when none).
  CSize GetMinSize(int scale) const;
  // A translucent window is see-through where it paints nothing (see see_through.h).
  bool IsTranslucent() const { return translucent_; }
  bool IsAutoSize() const;
  // Changes a size attribute of the layout's top element ("width", "height", "size", "minSize");
  // E_NOTIMPL for any other name. A built window keeps its current size: a fixed width or height
  // only stops it following its content in that direction.
  HRESULT SetHostAttribute(const std::wstring& name, const std::wstring& value);

  IToolTip* GetToolTip() const { return tooltip_; }
  void SetToolTip(IToolTip* tip) { tooltip_ = tip; }
  SAcceleratorMgr* GetAcceleratorMgr() { return &accelerators_; }
  void RegisterTimelineHandler(ITimelineHandler* handler);
  void UnregisterTimelineHandler(ITimelineHandler* handler);
  // Fades the window in (or out with AW_HIDE) over `time` ms when AW_BLEND is given; returns at
  // once while the fade runs.
  BOOL AnimateHostWindow(DWORD time, DWORD flags);
  // Draws the window at a constant alpha until it is shown again (then at the layout's "alpha").
  void SetLayeredAlpha(BYTE alpha);

  // Whether the window's message map answers WM_MOVING: its captions then move it by their own
  // loop, so that it can hold each step (see SCaption).
  virtual bool AnswersMoving() const { return false; }
  // Whether the window's message map answers WM_SIZING: its edges then resize it by the kit's own
  // loop, so that it can hold each step (see edge_resize.h).
  virtual bool AnswersSizing() const { return false; }

  // The mouse left the window: no tip any more.
  void OnMouseLeftHost();

  // Runs a pending layout pass now (sizing the window first when it follows its content).
  void UpdateLayout();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  // The host's event handler: events nobody in the tree handled.
  virtual BOOL _HandleEvent(EventArgs*) { return FALSE; }

  // ISwndContainer
  HWND GetHostHwnd() const override { return m_hWnd; }
  QWidget* GetHostWidget() const override;
  BOOL OnFireEvent(EventArgs& evt) override { return _HandleEvent(&evt); }
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnKeyAccelerator(SWindow* focus, UINT vk, UINT modifiers) override;
  void OnSwndMouseMove(SWindow* swnd, CPoint pt) override;
  void OnSwndDestroying(SWindow* swnd) override;
  void ScheduleRelayout() override;
  SSkinPool* GetOwnSkinPool() const override { return skinPool_; }

 protected:
  virtual int OnCreate(CREATESTRUCTW* cs);
  // The window menu's commands: move and size by the mouse, minimise, maximise, restore, close.
  virtual void OnSysCommand(WPARAM command);
  virtual void OnDestroy();
  // Enter and Escape of dialogs; TRUE when taken.
  virtual BOOL OnDialogKey(UINT) { return FALSE; }

  std::wstring layoutName_;

 private:
  // Without a compositor the see-through margin of a translucent window (its shadow) shows black:
  // the window is cut to what lies inside its root's margin.
  void ShapeWithoutCompositor();
  friend class SHostWidget;
  void OnTimelineTick();
  void AddWindowIcon(const std::wstring& address);
  // The edges of a resizable window under a point of the client area (none inside the band).
  Qt::Edges ResizeEdges(CPoint pt) const;
  // The kit's own resize (AnswersSizing): TRUE when the message belonged to it.
  BOOL RouteOwnResize(const MSG* msg);
  CSize LayoutSize(int scale);
  // False when `name` (lower case) is not a size attribute.
  bool SetSizeAttribute(const std::wstring& name, const std::wstring& value);

  std::unique_ptr<SHostWidget> widget_;
  std::unique_ptr<SeeThroughShape> seeThrough_;
  // The context of this host's queued calls and timer: deleting it cancels them.
  std::unique_ptr<QObject> context_;
  std::unique_ptr<SWindow> root_;
  bool translucent_ = false;
  BYTE alpha_ = 0xFF;  // the layout's window alpha
  bool resizable_ = false;
  // "maxFullScreen": maximising covers the window's whole monitor, without frame or panels.
  bool maxFullScreen_ = false;
  EdgeResizeLoop ownResize_;
  SLayoutSize resizeMargin_[4];  // "margin": the band along the edges that resizes the window
  SLayoutSize width_{SLayoutSize::SIZE_WRAP_CONTENT, SLayoutSize::px};
  SLayoutSize height_{SLayoutSize::SIZE_WRAP_CONTENT, SLayoutSize::px};
  SLayoutSize minSize_[2];
  bool relayoutPending_ = false;
  SWindow* tipWindow_ = nullptr;  // whose tip the tooltip holds
  DWORD tipCookie_ = 0;
  IToolTip* tooltip_ = nullptr;
  SAcceleratorMgr accelerators_;
  std::vector<ITimelineHandler*> timelines_;
  QTimer* timelineTimer_ = nullptr;
  CAutoRefPtr<SSkinPool> skinPool_;
  CAutoRefPtr<SStylePool> stylePool_;
};

}  // namespace SOUI
