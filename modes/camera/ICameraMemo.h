#pragma once
// What the camera tasks need of a camera's saved description (the device memo): the device
// memo implements it beside its memo interfaces.
//
// Threading: Apply runs on the camera worker, ApplyTransform on the user-interface thread.
class IRecSrc;
class IRecTask;

class ICameraMemo {
 public:
  virtual ~ICameraMemo() = default;
  // Gives the source the saved device and resolution and registers or withdraws it by the saved
  // active flag; `task` may be null.
  virtual int Apply(IRecTask* task, IRecSrc* source) = 0;
  // Hands the saved placement to the scene: 1 when done, 0 when the task or the source is null.
  virtual int ApplyTransform(IRecTask* task, IRecSrc* source) = 0;
};
