#pragma once
// The live preview of a recording task: a native child window on which libobs draws the task's
// scene, scaled to fit and centred, with the selected and the hovered source outlined. With
// editing on, the mouse selects a source, drags it, resizes it by its eight handles and (with the
// menu on) offers uniform scaling, removal and stacking order. Every change goes through the
// task's setters. Setting a task also puts its scene on output channel kPreviewOutputChannel, so
// the preview shows what the recording output captures.
//
// It costs nothing while it is not on the screen: its display is not drawn and it does not ask the
// screen captures for pictures. On the screen and while nothing records, it draws only when a
// capture took a new picture, the preview itself changed, or at a slow pace for what cannot tell
// (cameras, texts); with editing on or while recording, every frame.
//
// Threading: construction, messages, SetTask and the settings run on the user-interface thread.
// Draw, Tick and the selection drawing run on the libobs graphics thread; they read the scene
// through their own reference and the hover name and the scene-to-window mapping only under
// `shared_`'s lock.
#include <graphics/matrix4.h>
#include <obs.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "engine/preview/geometry/preview_geometry.h"
#include "engine/task/IRecTask.h"
#include "platform/capture/obs_refs.h"
#include "platform/kit/host/SHostWnd.h"

class IRecSrc;

inline constexpr int kPreviewOutputChannel = 7;

class CObsPlayer : public SOUI::SHostWnd {
 public:
  // Registers the preview's events with `owner`, creates the window as a child of `parent` and
  // sets up the display. The name is not kept.
  CObsPlayer(const std::wstring& name, SOUI::SWindow* owner, HWND parent);
  ~CObsPlayer() override;

  // Not owned; null shows nothing (and leaves the output channel as it was).
  void SetTask(IRecTask* task);
  void SetSourceSelectable(const std::string& name, bool selectable);
  void SetDisplayEnabled(bool enabled);
  void SetBackgroundColor();

  // Public settings. While editingDisabled is set the mouse only reports double clicks and no
  // selection is drawn; while moveUnclamped is 0 a moved source stays on the canvas.
  std::atomic<int> editingDisabled{1};
  int moveUnclamped = 0;
  int menuEnabled = 0;
  int keepAspectRatio = 1;

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  // TRUE when the message is done; FALSE passes it on to the host window's handling.
  BOOL OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void CreateDisplay();
  void ReleaseDisplay();
  void SetOnScreen(bool onScreen);
  void ShowDisplayIfWanted();
  static void TickCallback(void* data, float seconds);
  void Tick();
  static SceneFit FitSourceInWindow(obs_source_t* source, uint32_t cx, uint32_t cy);
  static void DrawCallback(void* data, uint32_t cx, uint32_t cy);
  void Draw(uint32_t cx, uint32_t cy);
  void DrawSelection(obs_scene_t* scene, float scale);
  static bool DrawItemSelection(obs_scene_t* scene, obs_sceneitem_t* item, void* param);

  // How the scene is shown in the window at its current size.
  SceneFit CurrentFit() const;
  ScenePoint WindowToScene(int x, int y) const;
  IRecSrc* SourceAtPoint(ScenePoint p);
  IRecSrc* HitTest(ScenePoint p);
  void SelectSource(const std::string& name);
  void RaiseSelectChanged();
  void OnLButtonDown(int x, int y);
  void OnMouseMove(int x, int y);
  void ResizeSelected(ScenePoint q);
  void UpdateCursor(HandleFlags flags);
  void ShowItemMenu(int x, int y);
  void OnMenuCommand(int id);
  ObsSceneRef SceneRef() const;
  void SetHoverName(const std::string& name);

  IRecTask* task_ = nullptr;
  obs_display_t* display_ = nullptr;
  gs_vertbuffer_t* unitBox_ = nullptr;
  int dragging_ = 0;
  ScenePoint lastPoint_;
  HandleFlags currentHandle_ = kHandleNone;
  std::map<std::string, bool> unselectable_;
  SOUI::SWindow* owner_;
  HWND parent_;  // the top-level window the menu stays over

  // What the graphics thread shares with the user-interface thread.
  struct Shared {
    ObsSceneRef scene;
    std::string hoverName;
  };
  mutable std::mutex mutex_;
  Shared shared_;

  std::string drawnHoverName_;  // graphics thread: the hover name of the frame being drawn

  bool onScreen_ = false;       // the surface is seen
  bool displayWanted_ = true;   // SetDisplayEnabled's wish
  std::atomic<bool> shown_{false};    // both: the display is drawn at all
  std::atomic<bool> changed_{true};   // the preview itself changed since its last frame
  // Graphics thread: what the last frame drew.
  std::uint64_t drawnPictures_ = 0;
  std::chrono::steady_clock::time_point drawnAt_{};
};
