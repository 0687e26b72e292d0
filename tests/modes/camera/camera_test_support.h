#pragma once
// Stand-ins around the camera tasks: a builder side and a device memo that record what the tasks
// do with them, a plain source for the registry, a window that records WM_REFRESH_MODE_VIEW, a
// task that holds the camera worker until released, and generated camera devices.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/sources/IRecSrc.h"
#include "engine/task/IRecTask.h"
#include "foundation/tasks/ITask.h"
#include "modes/camera/CameraRecoveryTarget.h"
#include "modes/camera/ICameraMemo.h"
#include "platform/capture/video_devices.h"
#include "platform/win32/core/windows.h"

class FakeBuilder : public CameraRecoveryTarget {
 public:
  ~FakeBuilder() override { EndCameraRecovery(); }
  IRecTask* GetRecTask() override { return task; }
  ICameraMemo* GetCameraMemo() override { return memo; }

  IRecTask* task = nullptr;
  ICameraMemo* memo = nullptr;
};

class FakeMemo : public ICameraMemo {
 public:
  int Apply(IRecTask* task, IRecSrc* source) override {
    ++applied;
    applyTask = task;
    applySource = source;
    applyThread = std::this_thread::get_id();
    return 1;
  }
  int ApplyTransform(IRecTask* task, IRecSrc* source) override {
    ++transformed;
    transformTask = task;
    transformSource = source;
    return task && source ? 1 : 0;
  }

  std::atomic<int> applied{0};
  IRecTask* applyTask = nullptr;
  IRecSrc* applySource = nullptr;
  std::thread::id applyThread;
  int transformed = 0;
  IRecTask* transformTask = nullptr;
  IRecSrc* transformSource = nullptr;
};

// A source of no kind the camera tasks switch, under a name of the test's choosing.
class NamedSource : public IRecSrc {
 public:
  explicit NamedSource(std::string name) : name_(std::move(name)) {}
  std::string GetName() override { return name_; }
  int GetType() override { return -1; }
  std::pair<int, int> GetSize() override { return {0, 0}; }
  IRecSrc* Clone() override { return new NamedSource(name_); }
  VmObsSrc* GetObsSrc() override { return nullptr; }
  void ReleaseObsSrc() override {}
  void SetOwner(IRecTask* owner) override { owner_ = owner; }
  IRecTask* GetOwner() override { return owner_; }

 private:
  std::string name_;
};

// Holds the worker of the pool it runs in until Release.
class GateTask : public ITask {
 public:
  bool Run() override {
    opened_.wait();
    return true;
  }
  bool Stop() override { return false; }
  void Release() { open_.set_value(); }

 private:
  std::promise<void> open_;
  std::shared_future<void> opened_ = open_.get_future().share();
};

// A message-only window standing in for the main window; counts WM_REFRESH_MODE_VIEW with zero
// arguments (and anything else under that number as wrong).
class MainWndProbe {
 public:
  MainWndProbe();
  ~MainWndProbe();
  HWND hwnd() const { return hwnd_; }
  int refreshes() const;
  int wrongRefreshes() const;

 private:
  HWND hwnd_;
};

// Camera devices generated for the test: the list as given, and streams without frames.
class GeneratedDevices : public VideoDeviceBackend {
 public:
  explicit GeneratedDevices(std::vector<VideoDeviceInfo> devices) : devices_(std::move(devices)) {}
  std::vector<VideoDeviceInfo> List() override;
  std::unique_ptr<VideoDeviceStream> Open(const std::string& id, int width, int height, std::int64_t) override;

  std::atomic<int> opens{0};

 private:
  std::vector<VideoDeviceInfo> devices_;
};

std::vector<VideoDeviceInfo> TwoCameras();
