#pragma once
// A recording task: one libobs scene and the capture sources placed on it, each under its unique
// libobs name. Setters return the source they changed, or null when the name is not in the task.
// Tasks are made with new by their users and deleted through this interface.
//
// Threading: user-interface thread only.
#include <obs.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/task/SourceTransform.h"
#include "platform/win32/core/types.h"

class IRecSrc;
class IRecOutput;

class IRecTask {
 public:
  virtual ~IRecTask() = default;
  // The placement of the named source's item; the neutral value when the name is absent.
  virtual SourceTransform GetSourceTransform(const std::string& name) = 0;
  // False when the name is absent.
  virtual bool SetSourceTransform(const std::string& name, const SourceTransform& transform) = 0;
  // Adds the source under its current name; a name already in the task returns the source
  // registered under it and changes nothing. Null for a null source or one without libobs source.
  virtual IRecSrc* AddSource(IRecSrc* source) = 0;
  // A new source of the RecSrcType, made by the task's own factory and added; null when none.
  virtual IRecSrc* AddSourceOfType(int type) = 0;
  virtual IRecSrc* SetPositionByType(int type, int x, int y) = 0;
  virtual IRecSrc* SetPosition(const std::string& name, int x, int y) = 0;
  virtual IRecSrc* MoveBy(const std::string& name, int dx, int dy) = 0;
  // Movement 0 one step up, 1 one step down, 2 to the top, 3 to the bottom; others change nothing.
  virtual IRecSrc* SetOrder(const std::string& name, int movement) = 0;
  virtual IRecSrc* SetSizeByType(int type, int width, int height) = 0;
  // Scales the source so that it shows width x height canvas pixels.
  virtual IRecSrc* SetSize(const std::string& name, int width, int height) = 0;
  virtual IRecSrc* SetCropByType(int type, int left, int top, int right, int bottom) = 0;
  virtual IRecSrc* SetCrop(const std::string& name, int left, int top, int right, int bottom) = 0;
  virtual IRecSrc* SetRotationByType(int type, float degrees) = 0;
  // Rotates while the top-left corner of the item's bounding box stays where it was.
  virtual IRecSrc* SetRotation(const std::string& name, float degrees) = 0;
  virtual IRecSrc* SetSelected(const std::string& name, bool selected) = 0;
  virtual bool RemoveSource(const std::string& name) = 0;
  virtual bool RemoveSourcesByType(int type) = 0;
  // Takes the source out of the task. With destroy false it is handed back to the caller, who
  // destroys it or adds it again; with destroy true the result is null.
  virtual IRecSrc* DetachSource(const std::string& name, bool destroy) = 0;
  virtual bool RemoveAllSources(bool destroy) = 0;
  // The axis-aligned box of the item on the canvas; zeros when the name is absent.
  virtual RECT GetSourceRect(const std::string& name) = 0;
  virtual SourceCrop GetSourceCrop(const std::string& name) = 0;
  // Degrees; -1 when the name is absent.
  virtual float GetSourceRotation(const std::string& name) = 0;
  virtual int Stub23() = 0;
  virtual int Stub24() = 0;
  // The first selected source in name order; null when none is selected.
  virtual IRecSrc* GetSelectedSource() = 0;
  // Scene order, bottom first.
  virtual std::vector<IRecSrc*> GetSources() = 0;
  // Name order (byte-wise).
  virtual std::vector<IRecSrc*> GetSourcesByType(int type) = 0;
  virtual IRecSrc* GetSource(const std::string& name) = 0;
  // Outputs record whatever libobs renders; nothing to attach. Always false.
  virtual bool AttachOutput(IRecOutput* output) = 0;
  // A new task with clones of the sources, their placements and their order; owned by the caller.
  virtual IRecTask* Clone() = 0;
  virtual std::pair<int, int> GetCanvasSize() = 0;
  virtual int Stub32() = 0;
  // Unbinds the scene from its output channel and removes and destroys every source.
  virtual bool Clear() = 0;
  // The task's scene; the caller adds its own reference when it keeps it.
  virtual obs_scene_t* GetScene() = 0;
  virtual std::string GetName() = 0;

  // Makes the scene the libobs output source of the channel and remembers the channel.
  void SetOutputChannel(int channel) {
    obs_set_output_source(channel, obs_scene_get_source(GetScene()));
    outputChannel_ = channel;
  }

 protected:
  int outputChannel_ = -1;  // -1: bound to no channel
};
