#pragma once
// The recording task over one libobs scene named "obs_sence: <n>" (n a running number of the
// process). Each source is kept under its libobs name together with one reference to its scene
// item; the task's own source factory makes the sources of AddSourceOfType and destroys the
// sources the task lets go, unless another task still holds them (see source_holds.h).
//
// Threading: user-interface thread only. libobs renders the scene on its graphics thread.
#include <map>
#include <memory>
#include <string>

#include "engine/factories/CObsRecSrcFatory.h"
#include "engine/task/IRecTask.h"
#include "platform/capture/obs_refs.h"

class CObsRecTask : public IRecTask {
 public:
  CObsRecTask();
  ~CObsRecTask() override;
  CObsRecTask(const CObsRecTask&) = delete;
  CObsRecTask& operator=(const CObsRecTask&) = delete;

  SourceTransform GetSourceTransform(const std::string& name) override;
  bool SetSourceTransform(const std::string& name, const SourceTransform& transform) override;
  IRecSrc* AddSource(IRecSrc* source) override;
  IRecSrc* AddSourceOfType(int type) override;
  IRecSrc* SetPositionByType(int type, int x, int y) override;
  IRecSrc* SetPosition(const std::string& name, int x, int y) override;
  IRecSrc* MoveBy(const std::string& name, int dx, int dy) override;
  IRecSrc* SetOrder(const std::string& name, int movement) override;
  IRecSrc* SetSizeByType(int type, int width, int height) override;
  IRecSrc* SetSize(const std::string& name, int width, int height) override;
  IRecSrc* SetCropByType(int type, int left, int top, int right, int bottom) override;
  IRecSrc* SetCrop(const std::string& name, int left, int top, int right, int bottom) override;
  IRecSrc* SetRotationByType(int type, float degrees) override;
  IRecSrc* SetRotation(const std::string& name, float degrees) override;
  IRecSrc* SetSelected(const std::string& name, bool selected) override;
  bool RemoveSource(const std::string& name) override;
  bool RemoveSourcesByType(int type) override;
  IRecSrc* DetachSource(const std::string& name, bool destroy) override;
  bool RemoveAllSources(bool destroy) override;
  RECT GetSourceRect(const std::string& name) override;
  SourceCrop GetSourceCrop(const std::string& name) override;
  float GetSourceRotation(const std::string& name) override;
  int Stub23() override;
  int Stub24() override;
  IRecSrc* GetSelectedSource() override;
  std::vector<IRecSrc*> GetSources() override;
  std::vector<IRecSrc*> GetSourcesByType(int type) override;
  IRecSrc* GetSource(const std::string& name) override;
  bool AttachOutput(IRecOutput* output) override;
  IRecTask* Clone() override;
  std::pair<int, int> GetCanvasSize() override;
  int Stub32() override;
  bool Clear() override;
  obs_scene_t* GetScene() override;
  std::string GetName() override;

 private:
  struct ItemRelease {
    void operator()(obs_sceneitem_t* item) const { obs_sceneitem_release(item); }
  };
  using ItemRef = std::unique_ptr<obs_sceneitem_t, ItemRelease>;

  // The item of the name, or null.
  obs_sceneitem_t* Item(const std::string& name) const;
  // Enters an added item and its source under the source's name.
  void Register(IRecSrc* source, obs_sceneitem_t* item);
  // Lets the source go from this task: it keeps another holder as owner, or is destroyed when
  // asked and nobody else holds it. Returns the source unless it is (or counts as) destroyed.
  IRecSrc* LetGo(IRecSrc* source, bool destroy);
  // Applies `set` by name to every source of the type, in name order; the last result.
  template <class Setter>
  IRecSrc* ForType(int type, Setter set);
  void UnbindOutputChannel();

  std::map<std::string, ItemRef> items_;
  std::map<std::string, IRecSrc*> sources_;
  CObsRecSrcFatory factory_;
  ObsSceneRef scene_;
};
