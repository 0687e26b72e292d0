// Sound devices of one description each keep a name of their own, in the server's order.
#include <gtest/gtest.h>

#include "engine/enum/audio_device_names.h"

namespace {

using Devices = std::vector<std::pair<std::wstring, std::wstring>>;
using Named = std::map<std::wstring, std::wstring>;

TEST(AudioDeviceNames, EqualDescriptionsAreNumberedInServerOrder) {
  const struct {
    const char* what;
    Devices devices;
    Named named;
  } cases[] = {
      {"distinct", {{L"Mic", L"a"}, {L"Line", L"b"}}, {{L"Mic", L"a"}, {L"Line", L"b"}}},
      {"two equal", {{L"Mic", L"a"}, {L"Mic", L"b"}}, {{L"Mic", L"a"}, {L"Mic (2)", L"b"}}},
      {"three equal, one between",
       {{L"Mic", L"a"}, {L"Line", L"x"}, {L"Mic", L"b"}, {L"Mic", L"c"}},
       {{L"Mic", L"a"}, {L"Line", L"x"}, {L"Mic (2)", L"b"}, {L"Mic (3)", L"c"}}},
      {"a description that looks numbered",
       {{L"Mic (2)", L"z"}, {L"Mic", L"a"}, {L"Mic", L"b"}},
       {{L"Mic (2)", L"z"}, {L"Mic", L"a"}, {L"Mic (3)", L"b"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameDevices(c.devices), c.named) << c.what;
}

}  // namespace
