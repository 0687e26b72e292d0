#include "engine/task/CObsRecTask.h"

#include <graphics/vec2.h>

#include <algorithm>
#include <atomic>

#include "engine/sources/IRecSrc.h"
#include "engine/task/source_holds.h"

namespace {

constexpr char kSceneNamePrefix[] = "obs_sence: ";
constexpr int kLastOrderMovement = OBS_ORDER_MOVE_BOTTOM;

std::atomic<int> g_sceneRunningNumber{0};

// The box of a w x h item at (x, y) rotated about its position by `r` degrees, in steps of a
// quarter turn (exclusive below, inclusive above).
RECT RotatedBox(int x, int y, int w, int h, float r) {
  if (r > 0 && r <= 90) return RECT{x - h, y, x, y + w};
  if (r > 90 && r <= 180) return RECT{x - w, y - h, x, y};
  if (r > 180 && r <= 270) return RECT{x, y - w, x + h, y};
  return RECT{x, y, x + w, y + h};
}

}  // namespace

CObsRecTask::CObsRecTask() {
  const std::string name = kSceneNamePrefix + std::to_string(g_sceneRunningNumber++);
  scene_.reset(obs_scene_create(name.c_str()));
}

CObsRecTask::~CObsRecTask() {
  UnbindOutputChannel();
  RemoveAllSources(true);
  scene_.reset();
}

obs_sceneitem_t* CObsRecTask::Item(const std::string& name) const {
  auto it = items_.find(name);
  return it == items_.end() ? nullptr : it->second.get();
}

void CObsRecTask::Register(IRecSrc* source, obs_sceneitem_t* item) {
  obs_sceneitem_set_visible(item, true);
  obs_sceneitem_addref(item);
  const std::string name = source->GetName();
  sources_[name] = source;
  items_[name] = ItemRef(item);
  source->SetOwner(this);
  HoldSource(source, this);
}

IRecSrc* CObsRecTask::LetGo(IRecSrc* source, bool destroy) {
  IRecTask* otherHolder = ReleaseSourceHold(source, this);
  if (source->GetOwner() == this || otherHolder == nullptr) source->SetOwner(otherHolder);
  if (!destroy) return source;
  if (!otherHolder) factory_.Destroy(&source);
  return nullptr;
}

SourceTransform CObsRecTask::GetSourceTransform(const std::string& name) {
  SourceTransform t;
  obs_sceneitem_t* item = Item(name);
  if (!item) return t;
  obs_transform_info info{};
  obs_sceneitem_get_info(item, &info);
  obs_sceneitem_crop crop{};
  obs_sceneitem_get_crop(item, &crop);
  t.x = info.pos.x;
  t.y = info.pos.y;
  t.rotation = info.rot;
  t.scaleX = info.scale.x;
  t.scaleY = info.scale.y;
  t.cropLeft = crop.left;
  t.cropTop = crop.top;
  t.cropRight = crop.right;
  t.cropBottom = crop.bottom;
  return t;
}

bool CObsRecTask::SetSourceTransform(const std::string& name, const SourceTransform& t) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return false;
  obs_transform_info info{};
  obs_sceneitem_get_info(item, &info);
  info.pos.x = t.x;
  info.pos.y = t.y;
  info.rot = t.rotation;
  info.scale.x = t.scaleX;
  info.scale.y = t.scaleY;
  obs_sceneitem_set_info(item, &info);
  const obs_sceneitem_crop crop{t.cropLeft, t.cropTop, t.cropRight, t.cropBottom};
  obs_sceneitem_set_crop(item, &crop);
  return true;
}

IRecSrc* CObsRecTask::AddSource(IRecSrc* source) {
  if (!source || !source->GetObsSrc()) return nullptr;
  if (IRecSrc* registered = GetSource(source->GetName())) return registered;
  ObsSourceRef obsSource(source->GetObsSrc()->GetSource());
  obs_sceneitem_t* item = obs_scene_add(scene_.get(), obsSource.get());
  if (!item) return nullptr;
  Register(source, item);
  return source;
}

IRecSrc* CObsRecTask::AddSourceOfType(int type) {
  IRecSrc* source = factory_.Create(type);
  if (!source) return nullptr;
  if (!source->GetObsSrc()) {
    factory_.Destroy(&source);
    return nullptr;
  }
  ObsSourceRef obsSource(source->GetObsSrc()->GetSource());
  obs_sceneitem_t* item = obs_scene_add(scene_.get(), obsSource.get());
  if (!item) {
    factory_.Destroy(&source);
    return nullptr;
  }
  Register(source, item);
  return source;
}

template <class Setter>
IRecSrc* CObsRecTask::ForType(int type, Setter set) {
  IRecSrc* last = nullptr;
  for (IRecSrc* source : GetSourcesByType(type)) last = set(source->GetName());
  return last;
}

IRecSrc* CObsRecTask::SetPositionByType(int type, int x, int y) {
  return ForType(type, [&](const std::string& name) { return SetPosition(name, x, y); });
}

IRecSrc* CObsRecTask::SetPosition(const std::string& name, int x, int y) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  vec2 pos;
  vec2_set(&pos, static_cast<float>(x), static_cast<float>(y));
  obs_sceneitem_set_pos(item, &pos);
  return GetSource(name);
}

IRecSrc* CObsRecTask::MoveBy(const std::string& name, int dx, int dy) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  vec2 pos{};
  obs_sceneitem_get_pos(item, &pos);
  pos.x += static_cast<float>(dx);
  pos.y += static_cast<float>(dy);
  obs_sceneitem_set_pos(item, &pos);
  return GetSource(name);
}

IRecSrc* CObsRecTask::SetOrder(const std::string& name, int movement) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  if (movement >= OBS_ORDER_MOVE_UP && movement <= kLastOrderMovement)
    obs_sceneitem_set_order(item, static_cast<obs_order_movement>(movement));
  return GetSource(name);
}

IRecSrc* CObsRecTask::SetSizeByType(int type, int width, int height) {
  return ForType(type, [&](const std::string& name) { return SetSize(name, width, height); });
}

IRecSrc* CObsRecTask::SetSize(const std::string& name, int width, int height) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  IRecSrc* source = GetSource(name);
  const auto [naturalWidth, naturalHeight] = source->GetSize();
  vec2 scale;
  vec2_set(&scale, static_cast<float>(width) / static_cast<float>(naturalWidth),
           static_cast<float>(height) / static_cast<float>(naturalHeight));
  obs_sceneitem_set_scale(item, &scale);
  return source;
}

IRecSrc* CObsRecTask::SetCropByType(int type, int left, int top, int right, int bottom) {
  return ForType(type, [&](const std::string& name) { return SetCrop(name, left, top, right, bottom); });
}

IRecSrc* CObsRecTask::SetCrop(const std::string& name, int left, int top, int right, int bottom) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  const obs_sceneitem_crop crop{left, top, right, bottom};
  obs_sceneitem_set_crop(item, &crop);
  return GetSource(name);
}

IRecSrc* CObsRecTask::SetRotationByType(int type, float degrees) {
  return ForType(type, [&](const std::string& name) { return SetRotation(name, degrees); });
}

IRecSrc* CObsRecTask::SetRotation(const std::string& name, float degrees) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  const RECT before = GetSourceRect(name);
  obs_sceneitem_set_rot(item, degrees);
  const RECT after = GetSourceRect(name);
  const int dx = std::min(before.left, before.right) - std::min(after.left, after.right);
  const int dy = std::min(before.top, before.bottom) - std::min(after.top, after.bottom);
  return MoveBy(name, dx, dy);
}

IRecSrc* CObsRecTask::SetSelected(const std::string& name, bool selected) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return nullptr;
  obs_sceneitem_select(item, selected);
  return GetSource(name);
}

bool CObsRecTask::RemoveSource(const std::string& name) {
  DetachSource(name, true);
  return true;
}

bool CObsRecTask::RemoveSourcesByType(int type) {
  std::vector<std::string> names;
  for (IRecSrc* source : GetSourcesByType(type)) names.push_back(source->GetName());
  for (const std::string& name : names) DetachSource(name, true);
  return true;
}

IRecSrc* CObsRecTask::DetachSource(const std::string& name, bool destroy) {
  auto item = items_.find(name);
  if (item == items_.end()) return nullptr;
  obs_sceneitem_remove(item->second.get());
  items_.erase(item);
  auto source = sources_.find(name);
  IRecSrc* detached = source->second;
  sources_.erase(source);
  return LetGo(detached, destroy);
}

bool CObsRecTask::RemoveAllSources(bool destroy) {
  for (auto& [name, item] : items_) {
    obs_sceneitem_remove(item.get());
    item.reset();
    LetGo(sources_[name], destroy);
  }
  items_.clear();
  sources_.clear();
  return true;
}

RECT CObsRecTask::GetSourceRect(const std::string& name) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return RECT{0, 0, 0, 0};
  obs_transform_info info{};
  obs_sceneitem_get_info(item, &info);
  obs_sceneitem_crop crop{};
  obs_sceneitem_get_crop(item, &crop);
  const auto [naturalWidth, naturalHeight] = GetSource(name)->GetSize();
  const int x = static_cast<int>(info.pos.x);
  const int y = static_cast<int>(info.pos.y);
  const int w = static_cast<int>(static_cast<float>(naturalWidth - crop.right - crop.left) * info.scale.x);
  const int h = static_cast<int>(static_cast<float>(naturalHeight - crop.bottom - crop.top) * info.scale.y);
  return RotatedBox(x, y, w, h, info.rot);
}

SourceCrop CObsRecTask::GetSourceCrop(const std::string& name) {
  obs_sceneitem_t* item = Item(name);
  if (!item) return SourceCrop{};
  obs_sceneitem_crop crop{};
  obs_sceneitem_get_crop(item, &crop);
  return SourceCrop{crop.left, crop.top, crop.right, crop.bottom};
}

float CObsRecTask::GetSourceRotation(const std::string& name) {
  obs_sceneitem_t* item = Item(name);
  return item ? obs_sceneitem_get_rot(item) : -1.0f;
}

int CObsRecTask::Stub23() { return 0; }

int CObsRecTask::Stub24() { return 0; }

IRecSrc* CObsRecTask::GetSelectedSource() {
  for (const auto& [name, item] : items_)
    if (obs_sceneitem_selected(item.get())) return GetSource(name);
  return nullptr;
}

std::vector<IRecSrc*> CObsRecTask::GetSources() {
  std::vector<std::string> names;
  obs_scene_enum_items(
      scene_.get(),
      [](obs_scene_t*, obs_sceneitem_t* item, void* param) {
        static_cast<std::vector<std::string>*>(param)->push_back(
            obs_source_get_name(obs_sceneitem_get_source(item)));
        return true;
      },
      &names);
  // Every item was entered by this task, so every name is known; an unknown one is skipped.
  std::vector<IRecSrc*> sources;
  for (const std::string& name : names)
    if (IRecSrc* source = GetSource(name)) sources.push_back(source);
  return sources;
}

std::vector<IRecSrc*> CObsRecTask::GetSourcesByType(int type) {
  std::vector<IRecSrc*> sources;
  for (const auto& [name, source] : sources_)
    if (source->GetType() == type) sources.push_back(source);
  return sources;
}

IRecSrc* CObsRecTask::GetSource(const std::string& name) {
  auto it = sources_.find(name);
  return it == sources_.end() ? nullptr : it->second;
}

bool CObsRecTask::AttachOutput(IRecOutput*) { return false; }

IRecTask* CObsRecTask::Clone() {
  auto* copy = new CObsRecTask();
  for (IRecSrc* source : GetSources()) {
    obs_sceneitem_t* item = Item(source->GetName());
    IRecSrc* clone = source->Clone();
    if (!copy->AddSource(clone)) {
      copy->factory_.Destroy(&clone);
      continue;
    }
    obs_transform_info info{};
    obs_sceneitem_get_info(item, &info);
    obs_sceneitem_crop crop{};
    obs_sceneitem_get_crop(item, &crop);
    obs_sceneitem_t* cloneItem = copy->Item(clone->GetName());
    obs_sceneitem_set_info(cloneItem, &info);
    obs_sceneitem_set_crop(cloneItem, &crop);
  }
  return copy;
}

std::pair<int, int> CObsRecTask::GetCanvasSize() {
  if (!scene_) return {0, 0};
  obs_source_t* source = obs_scene_get_source(scene_.get());
  return {static_cast<int>(obs_source_get_width(source)), static_cast<int>(obs_source_get_height(source))};
}

int CObsRecTask::Stub32() { return 0; }

void CObsRecTask::UnbindOutputChannel() {
  if (outputChannel_ >= 0 && scene_) {
    ObsSourceRef current(obs_get_output_source(static_cast<std::uint32_t>(outputChannel_)));
    if (current.get() == obs_scene_get_source(scene_.get()))
      obs_set_output_source(static_cast<std::uint32_t>(outputChannel_), nullptr);
  }
  outputChannel_ = -1;
}

bool CObsRecTask::Clear() {
  UnbindOutputChannel();
  RemoveAllSources(true);
  return true;
}

obs_scene_t* CObsRecTask::GetScene() { return scene_.get(); }

std::string CObsRecTask::GetName() {
  const char* name = scene_ ? obs_source_get_name(obs_scene_get_source(scene_.get())) : nullptr;
  return name ? name : "";
}
