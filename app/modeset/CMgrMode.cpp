#include "app/modeset/CMgrMode.h"

#include <pugixml.hpp>

#include <sstream>

#include "app/helpers/text_conversions.h"
#include "app/paths/data_file_read.h"
#include "app/paths/data_file_write.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcADev.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/CObsRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/factory/CreateModeBuilder.h"

namespace {

constexpr char kContentElement[] = "content";
constexpr char kCurrentAttribute[] = "curMode";
constexpr char kItemElement[] = "item";
constexpr char kNameAttribute[] = "name";
constexpr char kModeAttribute[] = "mode";
constexpr char kModeElement[] = "mode";
constexpr char kIndent[] = "\t";

}  // namespace

CMgrMode::CMgrMode() = default;

CMgrMode::~CMgrMode() { Clear(); }

ModeBuilderPtr CMgrMode::AddMode(const std::wstring& key, int modeType) {
  if (auto it = builders_.find(key); it != builders_.end()) return it->second;
  ModeBuilderPtr builder(CreateModeBuilder(modeType));
  if (builder) {
    if (CObsEngine::GetInstance()->initState == CObsEngine::kBuilt) builder->SetRecTask(new CObsRecTask());
    builder->Build(nullptr);
  }
  builders_[key] = builder;
  return builder;
}

ModeBuilderPtr CMgrMode::SetBuilder(const std::wstring& key, ModeBuilderPtr builder) {
  builders_[key] = builder;
  return builder;
}

ModeBuilderPtr CMgrMode::FindBuilder(const std::wstring& key) const {
  const auto it = builders_.find(key);
  return it == builders_.end() ? nullptr : it->second;
}

ModeBuilderPtr CMgrMode::GetCurrentBuilder() const { return FindBuilder(curKey_); }

IRecTask* CMgrMode::GetRecTask(const std::wstring& key) const {
  const ModeBuilderPtr builder = FindBuilder(key);
  return builder ? builder->GetRecTask() : nullptr;
}

IRecTask* CMgrMode::GetCurrentRecTask() const { return GetRecTask(curKey_); }

IRecSrcMonitor* CMgrMode::GetCurrentMonitorSource() const { return GetTaskMonitorSource(GetCurrentRecTask()); }

std::vector<IRecTask*> CMgrMode::CollectRecTasks() const {
  std::vector<IRecTask*> tasks;
  for (const auto& [key, builder] : builders_)
    if (builder) tasks.push_back(builder->GetRecTask());
  return tasks;
}

bool CMgrMode::SetCurrent(const std::wstring& key) {
  if (!builders_.contains(key)) return false;
  prevKey_ = curKey_;
  curKey_ = key;
  return true;
}

int CMgrMode::ForEach(const std::function<bool(std::wstring, ModeBuilderPtr)>& visit) const {
  for (const auto& [key, builder] : builders_)
    if (!visit(key, builder)) break;
  return 1;
}

int CMgrMode::Clear() {
  builders_.clear();
  return 1;
}

// ---- the mode list file ----

int CMgrMode::Save(const std::wstring& path) {
  pugi::xml_document doc;
  pugi::xml_node content = doc.append_child(kContentElement);
  content.append_attribute(kCurrentAttribute) = WideToUtf8(curKey_).c_str();
  for (const auto& [key, builder] : builders_) {
    if (!builder) continue;
    builder->Capture();
    pugi::xml_node item = content.append_child(kItemElement);
    item.append_attribute(kNameAttribute) = WideToUtf8(key).c_str();
    item.append_attribute(kModeAttribute) = builder->GetModeType();
    builder->Save(item);
  }
  std::ostringstream bytes;
  doc.save(bytes, kIndent, pugi::format_default, pugi::encoding_utf8);
  return WriteDataFile(path, bytes.str()) ? 1 : 0;
}

bool CMgrMode::Load(const std::wstring& path) {
  pugi::xml_document doc;
  if (ReadDataFile(path, doc, L"mode list") == DataFileState::kMissing) return false;
  const pugi::xml_node content = doc.child(kContentElement);
  if (!content) return false;
  for (pugi::xml_node item : content.children()) {
    if (item.type() != pugi::node_element) continue;
    const ModeBuilderPtr builder = FindBuilder(Utf8StringToWide(item.attribute(kNameAttribute).as_string()));
    if (!builder) continue;
    if (IRecTask* task = builder->GetRecTask()) task->RemoveAllSources(true);
    builder->Load(item.child(kModeElement));
    builder->Build(builder->GetMemoTask());
  }
  return true;
}

// ---- settings applied to every mode ----

template <class Source>
void CMgrMode::ForSources(int kind, const std::function<void(Source*)>& apply) const {
  for (IRecTask* task : CollectRecTasks()) {
    if (!task) continue;
    for (IRecSrc* source : task->GetSourcesByType(kind))
      if (auto* typed = dynamic_cast<Source*>(source)) apply(typed);
  }
}

void CMgrMode::SetMonitorCompatible(bool on) {
  ForSources<IRecSrcMonitor>(RecSrcMonitor, [on](IRecSrcMonitor* s) { s->SetCompatibleMode(on); });
}

void CMgrMode::SetCaptureCursor(bool on) {
  ForSources<IRecSrcMonitor>(RecSrcMonitor, [on](IRecSrcMonitor* s) { s->SetCaptureCursor(on); });
}

void CMgrMode::SetClickColors(int button, int color) {
  if (button != 0 && button != 1) return;
  ForSources<IRecSrcMonitor>(RecSrcMonitor, [&](IRecSrcMonitor* s) { s->SetClickColor(button, color); });
}

void CMgrMode::SetClickAnimation(int button, bool on) {
  if (button != 0 && button != 1) return;
  ForSources<IRecSrcMonitor>(RecSrcMonitor, [&](IRecSrcMonitor* s) { s->SetClickAnimation(button, on); });
}

void CMgrMode::RefreshCameraSources(int flag, const std::wstring& key) {
  IRecTask* task = GetRecTask(key);
  if (!task) return;
  for (IRecSrc* source : task->GetSourcesByType(RecSrcDShow))
    GetSharedMainThreadTask().ActivateCameraSource(source, flag != 0);
}

void CMgrMode::DeactivateCameraSources() {
  ForSources<IRecSrcDShow>(RecSrcDShow, [](IRecSrcDShow* s) { s->SetActive(false); });
}

void CMgrMode::SetAudioEnabled(bool on, int kind) {
  ForSources<IRecSrcADev>(kind, [on](IRecSrcADev* s) { s->SetEnabled(on); });
}

void CMgrMode::SetAudioMuted(bool on, int kind) {
  ForSources<IRecSrcADev>(kind, [on](IRecSrcADev* s) { s->SetMuted(on); });
}

void CMgrMode::SetAudioVolume(int kind, float volume) {
  ForSources<IRecSrcADev>(kind, [volume](IRecSrcADev* s) { s->SetVolume(volume); });
}
