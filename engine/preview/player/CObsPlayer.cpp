#include "engine/preview/player/CObsPlayer.h"

#include <obs-nix-platform.h>

#include <cmath>
#include <utility>

#include "engine/preview/native/preview_surface.h"
#include "engine/preview/player/ObsSourceRemovedRecord.h"
#include "engine/preview/player/handle_pick.h"
#include "engine/preview/player/obs_player_events.h"
#include "engine/preview/player/selection_drawing.h"
#include "engine/sources/IRecSrc.h"
#include "platform/capture/capture_demand.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/signals/display_loss.h"

namespace {

constexpr DWORD kChildWindowStyle = 0x40000000;  // WS_CHILD
// At rest, what cannot tell of its changes (a camera, a text) is drawn at this pace.
constexpr std::chrono::milliseconds kRestRedrawPeriod{500};
constexpr uint32_t kDisplayBackground = 0xffe5e5e5;
constexpr uint32_t kEditingBackground = 0xff333333;
constexpr wchar_t kItemMenuResource[] = L"SMENUEX:menu_empty";
constexpr int kMenuScalePercent = 100;

enum MenuCommand : int {
  kMenuUniformScale = 1,
  kMenuFreeScale = 2,
  kMenuRemove = 3,
  kMenuUp = 4,
  kMenuDown = 5,
};
constexpr std::pair<int, const wchar_t*> kMenuItems[] = {
    {kMenuUniformScale, L"等比缩放"}, {kMenuFreeScale, L"自由缩放"}, {kMenuRemove, L"删除"},
    {kMenuUp, L"上移"},               {kMenuDown, L"下移"},
};
constexpr int kOrderUp = 0;
constexpr int kOrderDown = 1;

constexpr vec4 kRed{{{1.0f, 0.0f, 0.0f, 1.0f}}};
constexpr vec4 kGreen{{{0.0f, 1.0f, 0.0f, 1.0f}}};
constexpr vec4 kBlue{{{0.0f, 0.5f, 1.0f, 1.0f}}};

int PointX(LPARAM lParam) { return static_cast<short>(LOWORD(lParam)); }
int PointY(LPARAM lParam) { return static_cast<short>(HIWORD(lParam)); }

void SetColor(const vec4& color) {
  gs_effect_t* effect = gs_get_effect();
  if (effect) gs_effect_set_vec4(gs_effect_get_param_by_name(effect, "color"), &color);
}

bool Contains(const RECT& ordered, ScenePoint p) {
  return ordered.left <= p.x && p.x <= ordered.right && ordered.top <= p.y && p.y <= ordered.bottom;
}

}  // namespace

CObsPlayer::CObsPlayer(const std::wstring&, SOUI::SWindow* owner, HWND parent) : owner_(owner), parent_(parent) {
  if (owner_) {
    owner_->GetEventSet()->addEvent<SEvtObsSelectChanged>();
    owner_->GetEventSet()->addEvent<SEvtObsLButtonDbClk>();
  }
  if (!Create(nullptr, kChildWindowStyle | SOUI::WS_VISIBLE, 0, 0, 0, 0, 0)) return;
  AttachPreviewSurface(this, parent);
  SendMessage(WM_INITDIALOG);
}

CObsPlayer::~CObsPlayer() {
  if (DisplayLost()) {
    // The graphics thread may be stuck drawing this preview on the dead X connection (the software
    // renderer's swap never completes there), holding libobs's display and graphics locks: nothing
    // is released, for the process is ending.
    shared_.scene.release();
    return;
  }
  // The display goes first: once it is gone the graphics thread no longer draws this preview.
  ReleaseDisplay();
  SetOnScreen(false);
  if (unitBox_) {
    obs_enter_graphics();
    gs_vertexbuffer_destroy(unitBox_);
    obs_leave_graphics();
  }
  std::lock_guard<std::mutex> lock(mutex_);
  shared_.scene.reset();
}

void CObsPlayer::ReleaseDisplay() {
  if (!display_) return;
  obs_remove_tick_callback(TickCallback, this);
  obs_display_remove_draw_callback(display_, DrawCallback, this);
  obs_display_destroy(display_);
  display_ = nullptr;
}

void CObsPlayer::SetTask(IRecTask* task) {
  task_ = task;
  ObsSceneRef scene;
  if (task && task->GetScene()) {
    scene.reset(obs_scene_get_ref(task->GetScene()));
    obs_set_output_source(kPreviewOutputChannel, obs_scene_get_source(scene.get()));
  }
  ObsSceneRef previous;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    previous = std::exchange(shared_.scene, std::move(scene));
  }
  changed_ = true;
}

void CObsPlayer::SetSourceSelectable(const std::string& name, bool selectable) {
  if (selectable) unselectable_.erase(name);
  else unselectable_[name] = false;
}

void CObsPlayer::SetDisplayEnabled(bool enabled) {
  displayWanted_ = enabled;
  ShowDisplayIfWanted();
}

void CObsPlayer::SetBackgroundColor() {
  if (display_) obs_display_set_background_color(display_, kEditingBackground);
  changed_ = true;
}

// A preview on the screen asks the captures for pictures; one off it lets them sleep.
void CObsPlayer::SetOnScreen(bool onScreen) {
  if (onScreen_ == onScreen) return;
  onScreen_ = onScreen;
  if (onScreen) capture_demand::AddViewer();
  else capture_demand::RemoveViewer();
  ShowDisplayIfWanted();
}

void CObsPlayer::ShowDisplayIfWanted() {
  shown_ = onScreen_ && displayWanted_;
  changed_ = true;
  // Off at once; on from the next tick, which draws it.
  if (display_ && !shown_) obs_display_set_enabled(display_, false);
}

void CObsPlayer::TickCallback(void* data, float) { static_cast<CObsPlayer*>(data)->Tick(); }

// Decides, before libobs draws its displays, whether this one is drawn in this frame.
void CObsPlayer::Tick() {
  if (!shown_) {
    obs_display_set_enabled(display_, false);
    return;
  }
  const std::uint64_t pictures = capture_demand::PictureSerial();
  const auto now = std::chrono::steady_clock::now();
  const bool due = !editingDisabled || obs_video_active() || changed_.exchange(false) || pictures != drawnPictures_ ||
                   now - drawnAt_ >= kRestRedrawPeriod;
  if (due) {
    drawnPictures_ = pictures;
    drawnAt_ = now;
  }
  obs_display_set_enabled(display_, due);
}

BOOL CObsPlayer::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD msgMapId) {
  if (OnMessage(msg, wParam, lParam)) {
    result = 0;
    return TRUE;
  }
  return SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL CObsPlayer::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Whatever comes may change what the preview draws (its size, the hovered source, a drag).
  changed_ = true;
  switch (msg) {
    case WM_INITDIALOG:
      CreateDisplay();
      return TRUE;
    case WM_PREVIEW_ONSCREEN:
      SetOnScreen(wParam != 0);
      return TRUE;
    case WM_PREVIEW_EXPOSED: return TRUE;
    case WM_DESTROY:
      SetTask(nullptr);
      if (display_) obs_display_remove_draw_callback(display_, DrawCallback, this);
      return FALSE;
    case WM_SIZE:
      if (display_) {
        LRESULT ignored = 0;
        SHostWnd::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, ignored);
        obs_display_resize(display_, LOWORD(lParam), HIWORD(lParam));
        return TRUE;
      }
      return FALSE;
    case WM_MOUSEMOVE:
      OnMouseMove(PointX(lParam), PointY(lParam));
      return TRUE;
    case WM_LBUTTONDOWN:
      if (!editingDisabled) OnLButtonDown(PointX(lParam), PointY(lParam));
      return TRUE;
    case WM_LBUTTONUP:
      dragging_ = 0;
      ReleasePreviewCapture(m_hWnd);
      return TRUE;
    case WM_RBUTTONDOWN:
      ShowItemMenu(PointX(lParam), PointY(lParam));
      return TRUE;
    case WM_COMMAND:
      if (task_ && HIWORD(wParam) == 0) OnMenuCommand(LOWORD(wParam));
      return TRUE;
    case WM_LBUTTONDBLCLK:
      if (owner_) {
        SEvtObsLButtonDbClk evt(owner_);
        evt.keyFlags = wParam;
        evt.x = PointX(lParam);
        evt.y = PointY(lParam);
        owner_->FireEvent(evt);
      }
      return FALSE;
    default: return FALSE;
  }
}

void CObsPlayer::CreateDisplay() {
  if (display_) return;
  SOUI::CRect client = GetClientRect();
  gs_init_data info{};
  info.window.id = static_cast<uint32_t>(PreviewSurfaceWindowId(m_hWnd));
  info.window.display = obs_get_nix_platform_display();
  info.cx = static_cast<uint32_t>(client.Width());
  info.cy = static_cast<uint32_t>(client.Height());
  info.format = GS_BGRA;
  info.zsformat = GS_ZS_NONE;
  info.adapter = 0;
  info.num_backbuffers = 0;
  display_ = obs_display_create(&info, kDisplayBackground);
  if (!display_) return;
  obs_enter_graphics();
  unitBox_ = CreateUnitBoxBuffer();
  obs_leave_graphics();
  obs_display_add_draw_callback(display_, DrawCallback, this);
  obs_display_set_enabled(display_, false);
  obs_add_tick_callback(TickCallback, this);
}

ObsSceneRef CObsPlayer::SceneRef() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ObsSceneRef(shared_.scene ? obs_scene_get_ref(shared_.scene.get()) : nullptr);
}

void CObsPlayer::SetHoverName(const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  shared_.hoverName = name;
}

SceneFit CObsPlayer::FitSourceInWindow(obs_source_t* source, uint32_t cx, uint32_t cy) {
  return FitSceneInWindow(static_cast<int>(obs_source_get_width(source)), static_cast<int>(obs_source_get_height(source)),
                          static_cast<int>(cx), static_cast<int>(cy));
}

void CObsPlayer::DrawCallback(void* data, uint32_t cx, uint32_t cy) { static_cast<CObsPlayer*>(data)->Draw(cx, cy); }

void CObsPlayer::Draw(uint32_t cx, uint32_t cy) {
  ObsSceneRef scene = SceneRef();
  if (!scene) return;
  ObsSourceRef source = AddRef(obs_scene_get_source(scene.get()));
  const uint32_t w = obs_source_get_width(source.get());
  const uint32_t h = obs_source_get_height(source.get());
  const SceneFit fit = FitSourceInWindow(source.get(), cx, cy);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    drawnHoverName_ = shared_.hoverName;
  }
  if (w == 0 || h == 0) return;

  gs_viewport_push();
  gs_projection_push();
  gs_ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -100.0f, 100.0f);
  gs_set_viewport(fit.xOffset, fit.yOffset, static_cast<int>(w * fit.scale), static_cast<int>(h * fit.scale));
  obs_source_video_render(source.get());
  if (!editingDisabled) {
    uint32_t displayWidth = 0;
    uint32_t displayHeight = 0;
    obs_display_size(display_, &displayWidth, &displayHeight);
    gs_ortho(static_cast<float>(-fit.xOffset), static_cast<float>(displayWidth) - fit.xOffset,
             static_cast<float>(-fit.yOffset), static_cast<float>(displayHeight) - fit.yOffset, -100.0f, 100.0f);
    gs_reset_viewport();
    DrawSelection(scene.get(), fit.scale);
  }
  gs_projection_pop();
  gs_viewport_pop();
}

void CObsPlayer::DrawSelection(obs_scene_t* scene, float scale) {
  gs_effect_t* solid = obs_get_base_effect(OBS_EFFECT_SOLID);
  gs_technique_t* technique = gs_effect_get_technique(solid, "Solid");
  gs_effect_set_vec4(gs_effect_get_param_by_name(solid, "color"), &kRed);
  gs_technique_begin(technique);
  gs_technique_begin_pass(technique, 0);
  gs_matrix_push();
  gs_matrix_scale3f(scale, scale, 1.0f);
  obs_scene_enum_items(scene, DrawItemSelection, this);
  gs_matrix_pop();
  gs_load_vertexbuffer(nullptr);
  gs_technique_end_pass(technique);
  gs_technique_end(technique);
}

bool CObsPlayer::DrawItemSelection(obs_scene_t*, obs_sceneitem_t* item, void* param) {
  auto* self = static_cast<CObsPlayer*>(param);
  if (obs_sceneitem_locked(item) || !ItemHasVideo(item)) return true;
  if (obs_sceneitem_is_group(item)) {
    matrix4 groupTransform;
    obs_sceneitem_get_draw_transform(item, &groupTransform);
    gs_matrix_push();
    gs_matrix_mul(&groupTransform);
    obs_sceneitem_group_enum_items(item, DrawItemSelection, param);
    gs_matrix_pop();
  }
  const bool hovered = GetItemSourceName(item) == self->drawnHoverName_;
  const bool selected = obs_sceneitem_selected(item);
  if (!hovered && !selected) return true;
  if (!HasInvertibleBox(item)) return true;

  matrix4 box;
  obs_sceneitem_get_box_transform(item, &box);
  matrix4 current;
  gs_matrix_get(&current);
  vec2 boxScale;
  obs_sceneitem_get_box_scale(item, &boxScale);
  boxScale.x *= current.x.x;
  boxScale.y *= current.y.y;
  obs_sceneitem_crop crop;
  obs_sceneitem_get_crop(item, &crop);

  gs_matrix_push();
  gs_matrix_mul(&box);
  if (obs_sceneitem_get_bounds_type(item) == OBS_BOUNDS_NONE && HasAnyCrop(crop)) {
    auto side = [&](int cropped) -> const vec4& {
      if (hovered && !selected) return kBlue;
      return cropped > 0 ? kGreen : kRed;
    };
    SetColor(side(crop.left));
    DrawEdgeBand(0.0f, 0.0f, 0.0f, 1.0f, kSelectionThickness, boxScale.x, boxScale.y);
    SetColor(side(crop.top));
    DrawEdgeBand(0.0f, 0.0f, 1.0f, 0.0f, kSelectionThickness, boxScale.x, boxScale.y);
    SetColor(side(crop.right));
    DrawEdgeBand(1.0f, 0.0f, 1.0f, 1.0f, kSelectionThickness, boxScale.x, boxScale.y);
    SetColor(side(crop.bottom));
    DrawEdgeBand(0.0f, 1.0f, 1.0f, 1.0f, kSelectionThickness, boxScale.x, boxScale.y);
  } else {
    SetColor(selected ? kRed : kBlue);
    DrawFrameBands(kSelectionThickness, boxScale.x, boxScale.y);
  }
  gs_load_vertexbuffer(self->unitBox_);
  SetColor(kRed);
  if (selected) {
    const float handles[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    for (const auto& h : handles) DrawHandleBox(h[0], h[1]);
  }
  gs_matrix_pop();
  return true;
}

SceneFit CObsPlayer::CurrentFit() const {
  // The window's size now, the one the next frame shows: the last frame may be a while away at a
  // low frame rate, and one drawn while the window was resized has the size it has just left.
  ObsSceneRef scene = SceneRef();
  if (!scene) return {};
  const SOUI::CRect client = GetClientRect();
  return FitSourceInWindow(obs_scene_get_source(scene.get()), static_cast<uint32_t>(client.Width()),
                           static_cast<uint32_t>(client.Height()));
}

ScenePoint CObsPlayer::WindowToScene(int x, int y) const { return ::WindowToScene(CurrentFit(), x, y); }

IRecSrc* CObsPlayer::SourceAtPoint(ScenePoint p) {
  IRecSrc* result = nullptr;
  for (IRecSrc* source : task_->GetSources()) {
    if (!source) continue;
    std::string name = source->GetName();
    if (unselectable_.count(name)) continue;
    if (Contains(OrderedRect(task_->GetSourceRect(name)), p)) result = source;
  }
  return result;
}

IRecSrc* CObsPlayer::HitTest(ScenePoint p) {
  ObsSceneRef scene = SceneRef();
  const float scale = CurrentFit().scale;
  vec3 point;
  vec3_set(&point, p.x, p.y, 0.0f);
  HandlePick pick;
  pick.unselectable = unselectable_;
  pick.point = &point;
  pick.radius = kHandlePickRadius / scale;
  matrix4_identity(&pick.parentTransform);
  if (scene) obs_scene_enum_items(scene.get(), PickHandleInItem, &pick);
  currentHandle_ = pick.handle;
  if (pick.handle != kHandleNone) return task_->GetSource(GetItemSourceName(pick.item.get()));
  if (IRecSrc* source = SourceAtPoint(p)) {
    currentHandle_ = kHandleMove;
    return source;
  }
  currentHandle_ = kHandleNone;
  return nullptr;
}

void CObsPlayer::SelectSource(const std::string& name) {
  for (IRecSrc* source : task_->GetSources()) {
    if (!source) continue;
    std::string sourceName = source->GetName();
    task_->SetSelected(sourceName, sourceName == name);
  }
  RaiseSelectChanged();
}

void CObsPlayer::RaiseSelectChanged() {
  if (!owner_) return;
  SEvtObsSelectChanged evt(owner_);
  if (IRecSrc* selected = task_->GetSelectedSource()) evt.names.push_back(selected->GetName());
  owner_->FireEvent(evt);
}

void CObsPlayer::OnLButtonDown(int x, int y) {
  if (!task_) return;
  dragging_ = 1;
  ScenePoint p = WindowToScene(x, y);
  lastPoint_ = ScenePoint{std::roundf(p.x), std::roundf(p.y)};
  IRecSrc* hit = HitTest(lastPoint_);
  SelectSource(hit ? hit->GetName() : std::string());
  UpdateCursor(currentHandle_);
  SetPreviewCapture(m_hWnd);
}

void CObsPlayer::OnMouseMove(int x, int y) {
  if (editingDisabled || !task_) return;
  const ScenePoint raw = WindowToScene(x, y);
  const ScenePoint p{std::roundf(raw.x), std::roundf(raw.y)};
  UpdateCursor(currentHandle_);
  IRecSrc* hit = SourceAtPoint(p);
  IRecSrc* selected = task_->GetSelectedSource();
  if (!dragging_) {
    SetHoverName(hit ? hit->GetName() : std::string());
    HitTest(p);
    UpdateCursor(currentHandle_);
  } else if (currentHandle_ == kHandleMove) {
    if (!selected) return;
    const std::string name = selected->GetName();
    int dx = static_cast<int>(std::roundf(p.x - lastPoint_.x));
    int dy = static_cast<int>(std::roundf(p.y - lastPoint_.y));
    if (!moveUnclamped) {
      auto [canvasWidth, canvasHeight] = task_->GetCanvasSize();
      MoveStep step = ClampMoveToCanvas(OrderedRect(task_->GetSourceRect(name)), dx, dy, canvasWidth, canvasHeight);
      dx = step.dx;
      dy = step.dy;
    }
    task_->MoveBy(name, dx, dy);
    lastPoint_ = p;
  } else if (currentHandle_ != kHandleNone) {
    ResizeSelected(raw);
  }
}

void CObsPlayer::ResizeSelected(ScenePoint q) {
  IRecSrc* selected = task_->GetSelectedSource();
  if (currentHandle_ == kHandleNone || !selected) return;
  const std::string name = selected->GetName();
  SourceTransform transform = task_->GetSourceTransform(name);
  const int rotation = static_cast<int>(task_->GetSourceRotation(name));
  const HandleFlags flags = RotateAlignFlags(currentHandle_, rotation, false, false);
  auto [ratioWidth, ratioHeight] = selected->GetSize();
  if (SwapsSizeForRotation(rotation)) std::swap(ratioWidth, ratioHeight);
  const RECT before = task_->GetSourceRect(name);
  auto [canvasWidth, canvasHeight] = task_->GetCanvasSize();
  const RECT after = ResizeRectByAlign(flags, before, q.x, q.y, ratioWidth, ratioHeight, canvasWidth, canvasHeight,
                                       keepAspectRatio != 0);
  task_->SetSourceTransform(name, ResizeTransform(transform, before, after, rotation));
}

void CObsPlayer::UpdateCursor(HandleFlags flags) {
  if (IRecSrc* selected = task_ ? task_->GetSelectedSource() : nullptr) {
    SourceTransform t = task_->GetSourceTransform(selected->GetName());
    flags = RotateAlignFlags(flags, static_cast<int>(t.rotation), t.scaleX < 0.0f, t.scaleY < 0.0f);
  }
  SetPreviewCursor(m_hWnd, CursorForHandle(flags));
}

void CObsPlayer::ShowItemMenu(int x, int y) {
  if (!task_ || editingDisabled || !menuEnabled) return;
  IRecSrc* hit = SourceAtPoint(WindowToScene(x, y));
  if (!hit || hit != task_->GetSelectedSource()) return;
  SOUI::SMenuEx menu;
  menu.LoadMenu(kItemMenuResource);
  for (const auto& [id, text] : kMenuItems) menu.AppendMenu(SOUI::MF_STRING, id, text);
  POINT screen = PreviewClientToScreen(m_hWnd, POINT{x, y});
  // The popup stays over the top-level window; the choice comes back to this one.
  UINT id = menu.TrackPopupMenu(SOUI::TPM_RETURNCMD, screen.x, screen.y, parent_, kMenuScalePercent);
  if (id) PostMessage(WM_COMMAND, MAKELONG(static_cast<WORD>(id), 0), 0);
}

void CObsPlayer::OnMenuCommand(int id) {
  IRecSrc* selected = task_->GetSelectedSource();
  if (!selected) return;
  const std::string name = selected->GetName();
  switch (id) {
    case kMenuUniformScale: {
      SourceTransform t = task_->GetSourceTransform(name);
      t.scaleY = t.scaleX;
      task_->SetSourceTransform(name, t);
      break;
    }
    case kMenuRemove: {
      auto* record = new ObsSourceRemovedRecord;
      record->integers[kRemovedSourceTypeKey] = selected->GetType();
      task_->RemoveSource(name);
      HWND host = owner_ ? owner_->GetHostHwnd() : nullptr;
      if (!host || !PostMessageW(host, kMsgObsSourceRemoved, 0, reinterpret_cast<LPARAM>(record))) delete record;
      break;
    }
    case kMenuUp: task_->SetOrder(name, kOrderUp); break;
    case kMenuDown: task_->SetOrder(name, kOrderDown); break;
    default: break;  // free scaling leaves the scene as it is
  }
}
