// The runner, the registry and the lookups without a running engine: the tasks then find no
// camera source to work with, which leaves their naming, counting, callbacks and shut-down.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "modes/camera/CTaskActiveCamera.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_main_wnd.h"
#include "modes/camera/camera_recovered.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/camera/camera_task_counters.h"
#include "tests/modes/camera/camera_test_support.h"
#include "tests/support/HandOffTarget.h"

namespace {

int NumberAfter(const std::wstring& name, const std::wstring& prefix) {
  if (name.rfind(prefix, 0) != 0) return -1;
  return std::stoi(name.substr(prefix.size()));
}

TEST(CameraSourceRegistry, RegisteringStoresOrReplacesByNameAndWithdrawingRemovesTheName) {
  NamedSource first("cam"), second("cam"), other("other");
  EXPECT_TRUE(RegisterCameraSource(&first, true));
  EXPECT_TRUE(RegisterCameraSource(&other, true));
  EXPECT_TRUE(RegisterCameraSource(&second, true));
  EXPECT_EQ(GetCameraSourceRegistry(), (CameraSourceMap{{"cam", &second}, {"other", &other}}));

  EXPECT_FALSE(RegisterCameraSource(&first, false)) << "withdrawing goes by name";
  EXPECT_FALSE(RegisterCameraSource(nullptr, true));
  EXPECT_FALSE(RegisterCameraSource(nullptr, false));
  EXPECT_EQ(GetCameraSourceRegistry(), (CameraSourceMap{{"other", &other}}));
  RegisterCameraSource(&other, false);
  EXPECT_TRUE(GetCameraSourceRegistry().empty());
}

TEST(CameraSourceRegistry, ActivationKeepsAnEarlierSourceOfTheSameNameAndIgnoresNull) {
  HandOffTarget target;
  CameraTaskRunner& runner = GetSharedMainThreadTask();
  NamedSource first("cam"), second("cam");
  runner.ActivateCameraSource(&first, true);
  runner.ActivateCameraSource(&second, false);
  runner.ActivateCameraSource(nullptr, true);
  runner.pool.JoinWorkers();
  EXPECT_EQ(GetCameraSourceRegistry(), (CameraSourceMap{{"cam", &first}}));
  EXPECT_EQ(GetCameraTaskCount(), 0);
  RegisterCameraSource(&first, false);
}

TEST(CameraActivation, ANameThatIsNotRegisteredDoesNothing) {
  CTaskActiveCamera on("nobody", true), off("nobody", false);
  EXPECT_FALSE(on.Run());
  EXPECT_FALSE(off.Run());
}

TEST(CameraDeviceTables, LookupsOfUnknownDevicesLeaveTheCallersMapAlone) {
  ReplaceCameraDevices({{"Cam A", "/dev/video3"}, {"Ghost", "/dev/video9"}});
  SetCameraResolutions("/dev/video3", {{"640x480", "640x480"}});
  const CameraResolutionList untouched{{"keep", "me"}};
  CameraResolutionList out = untouched;
  EXPECT_EQ(GetCameraResolutions("/dev/video1", out), -1);
  EXPECT_EQ(GetCameraResolutionsByName("Nobody", out), -1);
  EXPECT_EQ(GetCameraResolutionsByName("Ghost", out), -1) << "a listed device whose resolutions were never read";
  EXPECT_EQ(out, untouched);
  EXPECT_EQ(GetCameraResolutionsByName("Cam A", out), 0);
  EXPECT_EQ(out, (CameraResolutionList{{"640x480", "640x480"}}));
  CameraDeviceList devices{{"stale", "x"}};
  GetCameraDeviceMap(devices);
  EXPECT_EQ(devices, (CameraDeviceList{{"Cam A", "/dev/video3"}, {"Ghost", "/dev/video9"}}));
  ReplaceCameraDevices({});
}

// A device load names itself with the counter before counting on, the other kinds after: the
// first task of a run ends in 0 when it is a load and in 1 otherwise.
TEST(CameraTaskRunner, TasksAreNamedFromOneCounterAndCountedByKindWhileAlive) {
  HandOffTarget target;
  CameraTaskRunner& runner = GetSharedMainThreadTask();
  auto gate = std::make_shared<GateTask>();
  runner.pool.AddTask(L"gate", gate);
  NamedSource source("named");
  FakeBuilder builder;
  runner.LoadCameraDevices(nullptr);
  runner.ActivateCameraSource(&source, true);
  runner.RecoverCameraSource(&builder, nullptr, nullptr);
  runner.LoadCameraDevices(nullptr);
  EXPECT_EQ(GetCameraTaskCount(), 4);
  EXPECT_EQ(GetCameraTaskKinds(), kCameraDeviceLoad | kCameraRecovery | kCameraActivation);

  std::vector<int> loads, activations, recoveries;
  for (const std::wstring& name : runner.pool.GetTaskNames()) {
    if (int n = NumberAfter(name, L"加载摄像头设备"); n >= 0) loads.push_back(n);
    if (int n = NumberAfter(name, L"激活摄像头"); n >= 0) activations.push_back(n);
    if (int n = NumberAfter(name, L"恢复摄像头设置"); n >= 0) recoveries.push_back(n);
  }
  ASSERT_EQ(loads.size(), 2u);
  ASSERT_EQ(activations.size(), 1u);
  ASSERT_EQ(recoveries.size(), 1u);
  const int first = loads[0] < loads[1] ? loads[0] : loads[1];
  const int last = loads[0] < loads[1] ? loads[1] : loads[0];
  EXPECT_EQ(activations[0], first + 2);
  EXPECT_EQ(recoveries[0], first + 3);
  EXPECT_EQ(last, first + 3);

  gate->Release();
  runner.pool.JoinWorkers();
  EXPECT_EQ(GetCameraTaskCount(), 0);
  EXPECT_EQ(GetCameraTaskKinds(), 0);
  RegisterCameraSource(&source, false);
}

TEST(CameraTaskRunner, TheLoadCallbackRunsOnTheUiThreadOnceNoLoadIsAlive) {
  HandOffTarget target;
  std::atomic<int> calls{0};
  int kindsSeen = -1;
  const std::thread::id uiThread = std::this_thread::get_id();
  bool onUiThread = false;
  GetSharedMainThreadTask().LoadCameraDevices([&](unsigned w1, unsigned w2, long w3) {
    ++calls;
    kindsSeen = GetCameraTaskKinds();
    onUiThread = std::this_thread::get_id() == uiThread && w1 == 0 && w2 == 0 && w3 == 0;
    return 0;
  });
  ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
  EXPECT_TRUE(onUiThread);
  EXPECT_EQ(kindsSeen & kCameraDeviceLoad, 0);
  PumpFor(100);
  EXPECT_EQ(calls, 1);
}

TEST(CameraRecovery, WithoutASourceTheCallbackStillTellsTheMainWindow) {
  HandOffTarget target;
  MainWndProbe mainWnd;
  SetCameraMainWnd(mainWnd.hwnd());
  FakeBuilder builder;
  FakeMemo memo;
  builder.memo = &memo;
  std::atomic<bool> done{false};
  GetSharedMainThreadTask().RecoverCameraSource(&builder, &memo, [&](unsigned, unsigned, long) {
    done = true;
    return OnCameraRecovered(builder);
  });
  ASSERT_TRUE(PumpUntil([&] { return done && mainWnd.refreshes() == 1; }));
  EXPECT_EQ(memo.applied, 0) << "no camera source could be made without an engine";
  EXPECT_EQ(memo.transformed, 0);
  EXPECT_EQ(mainWnd.wrongRefreshes(), 0);
  SetCameraMainWnd(nullptr);
}

TEST(CameraRecovery, TheCallbackOfABuilderThatWentIsDropped) {
  HandOffTarget target;
  auto builder = std::make_unique<FakeBuilder>();
  std::atomic<int> calls{0};
  GetSharedMainThreadTask().RecoverCameraSource(builder.get(), nullptr, [&](unsigned, unsigned, long) {
    ++calls;
    return 0;
  });
  builder.reset();  // waits for the task; its callback is then on its way
  PumpFor(300);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(GetCameraTaskCount(), 0);
}

TEST(CameraTaskRunner, AfterStopLaterTasksRunWithoutCallingBack) {
  HandOffTarget target;
  CameraTaskRunner runner;
  std::atomic<int> before{0}, after{0};
  runner.LoadCameraDevices([&](unsigned, unsigned, long) { return ++before; });
  runner.Stop();
  EXPECT_EQ(before, 1) << "the owner runs what it still holds when it goes";
  EXPECT_EQ(runner.owner, nullptr);
  runner.LoadCameraDevices([&](unsigned, unsigned, long) { return ++after; });
  runner.pool.JoinWorkers();
  PumpFor(200);
  EXPECT_EQ(after, 0);
}

// The runner's own end drops the tasks still queued while their owner lives, so their callbacks
// are run once rather than posted through a freed owner.
TEST(CameraTaskRunner, ARunnerThatEndsWithTasksQueuedRunsTheirCallbacksOnce) {
  HandOffTarget target;
  std::atomic<int> calls{0};
  auto gate = std::make_shared<GateTask>();
  {
    CameraTaskRunner runner;
    runner.pool.AddTask(L"gate", gate);
    runner.LoadCameraDevices([&](unsigned, unsigned, long) { return ++calls; });
    runner.LoadCameraDevices([&](unsigned, unsigned, long) { return ++calls; });
    gate->Release();
  }
  EXPECT_EQ(calls, 2);
  PumpFor(100);
  EXPECT_EQ(calls, 2);
}

}  // namespace
