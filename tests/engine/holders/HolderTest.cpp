#include <gtest/gtest.h>
#include <obs.h>

#include <atomic>
#include <memory>

#include "engine/holders/VmObsOutput.h"
#include "engine/holders/VmObsSrc.h"
#include "engine/singleton/CObsEngine.h"
#include "platform/capture/capture_keys.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

namespace {

// A do-nothing output kind with one list property whose item names repeat.
constexpr char kTestOutputId[] = "holder_test_output";
constexpr char kListKey[] = "quality";

obs_properties_t* TestOutputProperties(void*) {
  obs_properties_t* props = obs_properties_create();
  obs_property_t* list =
      obs_properties_add_list(props, kListKey, "Quality", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_STRING);
  obs_property_list_add_string(list, "Mic", "first");
  obs_property_list_add_string(list, "Mic", "second");
  obs_property_list_add_string(list, "Mic1", "third");
  obs_properties_add_bool(props, "flag", "Flag");
  return props;
}

void RegisterTestOutput() {
  obs_output_info info{};
  info.id = kTestOutputId;
  info.flags = OBS_OUTPUT_AUDIO;
  info.get_name = [](void*) { return "holder test output"; };
  info.create = [](obs_data_t*, obs_output_t* output) -> void* { return output; };
  info.destroy = [](void*) {};
  info.start = [](void*) { return false; };
  info.stop = [](void*, uint64_t) {};
  info.raw_audio = [](void*, audio_data*) {};
  info.get_properties = TestOutputProperties;
  obs_register_output(&info);
}

class HolderTest : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (!IsSkipped()) RegisterTestOutput();
  }
};

int Suffix(const std::string& name, const std::string& id) { return std::stoi(name.substr(id.size())); }

TEST_F(HolderTest, NamesCarryRunningNumbersSharedBySourcesAndSeparateForOutputs) {
  VmObsSrc first(kMonitorCaptureId);
  VmObsSrc second(kMonitorCompatibleCaptureId);
  ASSERT_EQ(first.GetName().rfind(kMonitorCaptureId, 0), 0u);
  ASSERT_EQ(second.GetName().rfind(kMonitorCompatibleCaptureId, 0), 0u);
  EXPECT_EQ(Suffix(second.GetName(), kMonitorCompatibleCaptureId), Suffix(first.GetName(), kMonitorCaptureId) + 1);
  EXPECT_EQ(first.GetId(), kMonitorCaptureId);

  VmObsOutput out0(kTestOutputId);
  VmObsOutput out1(kTestOutputId);
  EXPECT_EQ(out0.GetName(), std::string(kTestOutputId) + "0");
  EXPECT_EQ(out1.GetName(), std::string(kTestOutputId) + "1");

  VmObsSrc third(kMonitorCaptureId);
  EXPECT_EQ(Suffix(third.GetName(), kMonitorCaptureId), Suffix(first.GetName(), kMonitorCaptureId) + 2);
}

TEST_F(HolderTest, SourceSettingsRoundTripKeyByKeyAndAccumulate) {
  VmObsSrc src(kMonitorCaptureId);
  EXPECT_TRUE(src.GetBool(kKeyCaptureCursor));  // the kind's registered default
  EXPECT_EQ(src.GetInt("never_written"), 0);
  EXPECT_EQ(src.GetString("never_written"), "");

  src.SetInt("int", -1);
  src.SetUInt("uint", 0xFFFFFFFFu);
  src.SetDouble("double", 2.5);
  src.SetBool(kKeyCaptureCursor, false);
  src.SetString("text", "屏幕录制 ✓");

  EXPECT_EQ(src.GetInt("int"), -1);
  EXPECT_EQ(src.GetUInt("uint"), 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(src.GetDouble("double"), 2.5);
  EXPECT_FALSE(src.GetBool(kKeyCaptureCursor));
  EXPECT_EQ(src.GetString("text"), "屏幕录制 ✓");

  obs_source_t* raw = src.GetSource();
  obs_data_t* settings = obs_source_get_settings(raw);
  EXPECT_EQ(obs_data_get_int(settings, "int"), -1LL);  // widened with its sign
  EXPECT_EQ(obs_data_get_int(settings, "uint"), 4294967295LL);  // widened with zeros
  obs_data_release(settings);
  obs_source_release(raw);
}

TEST_F(HolderTest, MonitorListIsReadByDisplayName) {
  VmObsSrc src(kMonitorCaptureId);
  const std::map<std::string, int> list = src.GetListInt(kKeyMonitor);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.at("Display 1: 1920x1080 @ 0,0"), 0);
  EXPECT_EQ(list.at("Display 2: 1920x1080 @ 1920,0"), 1);
  EXPECT_TRUE(src.GetListInt("capture_cursor").empty());  // not a list
  EXPECT_TRUE(src.GetListInt("no_such_property").empty());
  EXPECT_EQ(src.GetPropertyNames().front(), kKeyMonitor);
}

TEST_F(HolderTest, SourceOfUnknownKindHasNoSize) {
  VmObsSrc src("no_such_kind");
  EXPECT_EQ(src.GetSize(), std::make_pair(0, 0));
  src.SetInt("x", 1);  // handed to libobs without harm
}

TEST_F(HolderTest, DestroyedSourceHolderRemovesItsSource) {
  std::string name;
  {
    VmObsSrc src(kMonitorCaptureId);
    name = src.GetName();
    obs_source_t* found = obs_get_source_by_name(name.c_str());
    EXPECT_NE(found, nullptr);
    obs_source_release(found);
    src.Remove();
    src.Remove();
  }
  EXPECT_EQ(obs_get_source_by_name(name.c_str()), nullptr);
}

TEST_F(HolderTest, OutputSettingsAndListsRoundTrip) {
  VmObsOutput out(kTestOutputId);
  out.SetInt("int", -1);
  out.SetString("url", "/tmp/录像.mp4");
  out.SetBool("flag", true);
  out.SetDouble("ratio", 0.75);
  EXPECT_EQ(out.GetInt("int"), -1);
  EXPECT_EQ(out.GetString("url"), "/tmp/录像.mp4");
  EXPECT_TRUE(out.GetBool("flag"));
  EXPECT_DOUBLE_EQ(out.GetDouble("ratio"), 0.75);

  const std::map<std::string, std::string> list = out.GetListString(kListKey);
  const std::map<std::string, std::string> expected{{"Mic", "first"}, {"Mic1", "second"}, {"Mic11", "third"}};
  EXPECT_EQ(list, expected);
  EXPECT_EQ(out.GetPropertyNames(), (std::vector<std::string>{kListKey, "flag"}));
  EXPECT_EQ(out.GetLastError(), "");
  EXPECT_FALSE(out.IsActive());
  EXPECT_FALSE(out.Start());
}

struct SignalCounter {
  std::atomic<int> calls{0};
  static void Callback(void* data, calldata_t*) { ++static_cast<SignalCounter*>(data)->calls; }
};

void RaiseStop(obs_output_t* output) {
  calldata_t cd;
  calldata_init(&cd);
  signal_handler_signal(obs_output_get_signal_handler(output), "stop", &cd);
  calldata_free(&cd);
}

TEST_F(HolderTest, OneConnectionPerSignalAndNoneAfterTheHolderGoes) {
  SignalCounter first, second;
  auto out = std::make_unique<VmObsOutput>(kTestOutputId);
  ObsOutputRef keep(out->GetOutput());
  out->ConnectSignal(std::string("stop"), SignalCounter::Callback, &first);
  out->ConnectSignal(std::string("stop"), SignalCounter::Callback, &second);
  RaiseStop(keep.get());
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);

  out->DisconnectSignal("stop");
  RaiseStop(keep.get());
  EXPECT_EQ(second.calls, 1);

  out->ConnectSignal("stop", SignalCounter::Callback, &second);
  out.reset();
  RaiseStop(keep.get());
  EXPECT_EQ(second.calls, 1);
}

TEST_F(HolderTest, EveryReferenceIsGivenBackByShutdown) {
  {
    VmObsSrc src(kMonitorCaptureId);
    obs_source_release(src.GetSource());
    src.GetListInt(kKeyMonitor);
    src.SetBool(kKeyCaptureCursor, true);
    src.GetBool(kKeyCaptureCursor);
    VmObsOutput out(kTestOutputId);
    out.SetInt("int", 3);
    out.GetInt("int");
    out.GetListString(kListKey);
    obs_output_release(out.GetOutput());
  }
  CObsEngine::GetInstance()->Uninit();
  EXPECT_EQ(bnum_allocs(), 0);
}

}  // namespace
