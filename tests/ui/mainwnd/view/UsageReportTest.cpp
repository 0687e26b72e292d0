// The usage event of a finished recording as it reaches a usage server through the real views:
// the watermarks counted are those of the recording's own mode, whatever mode is current when the
// file is finished, and none while the watermark switch is off.
#include <gtest/gtest.h>

#include <json/reader.h>

#include <QTest>

#include <algorithm>
#include <string>

#include "app/controller/mode_keys.h"
#include "app/filelist/FileListItem.h"
#include "engine/output/IRecOutput.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "services/client/CServiceClient.h"
#include "tests/foundation/http/server/LocalHttpServer.h"
#include "tests/support/qt_eventually.h"
#include "tests/support/wtmrk_list_fixture.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"

namespace usage_report_test {

using MainViewUsage = MainViewOnEngine;

Json::Value Collected(const std::string& name) {
  Json::Value list;
  Json::Reader().parse(LocalHttpServer::Get().Collected(name), list);
  return list;
}

TEST_F(MainViewUsage,
       ARecordingWithTwoWatermarksIsReportedOnceCountingTwoAfterASwitchToAModeWithoutAnyAndNoneWithTheSwitchOff) {
  ServiceConfig config;
  config.usageEnabled = true;
  config.addresses[L"usage_url"] = Utf8ToWideStr(LocalHttpServer::Get().HttpUrl("/collect/views-usage"));
  CServiceClient client(config);
  SetServiceClient(&client);

  StartToRecordTheLeftMonitor([](CFileSetting& s) { s.watermarkOn = 1; });
  WtmrkListFixture watermarks(home_.Root());
  ASSERT_TRUE(watermarks.ready);
  // A picture and a text; the clock stays out.
  auto& order = watermarks.list->GetWtmrkOrder();
  order.erase(std::remove(order.begin(), order.end(), watermarks.clock), order.end());
  ASSERT_EQ(order.size(), 2u);

  ASSERT_EQ(Controller().StartOrPause(), 1);
  const ModeBuilderPtr recording = Controller().record.modes.GetCurrentBuilder();
  IRecOutput* output = Controller().record.curOutput;
  ASSERT_TRUE(VELMARIS_WAIT_FOR(output->HasState(IRecOutput::kStateActive), 20000));
  const auto [width, height] = recording->GetCanvasSize();
  ASSERT_EQ(recording->SyncWtmrkSources(watermarks.list, recording->GetRecTask(), width, height), 0);
  ASSERT_EQ(recording->GetWtmrkItems().size(), 2u);
  QTest::qWait(1000);
  // The file is finished on a later turn of the loop, when another mode is current.
  recording->StartStop(0);
  ASSERT_EQ(Controller().record.SwitchMode(kModeKeyVoice), 1);
  EXPECT_TRUE(Controller().record.modes.GetCurrentBuilder()->GetWtmrkItems().empty());

  ASSERT_TRUE(VELMARIS_WAIT_FOR(Collected("views-usage").size() > 0, 30000));
  ASSERT_TRUE(VELMARIS_WAIT_FOR(!output->HasState(IRecOutput::kStateActive), 20000));
  const Json::Value events = Collected("views-usage");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["form"]["event"].asString(), "1");
  Json::Value event;
  ASSERT_TRUE(Json::Reader().parse(events[0]["form"]["data"].asString(), event));
  EXPECT_EQ(event["ext_data"]["function_module"].asString(), "full_screen");
  EXPECT_EQ(event["ext_data"]["watermark"].asString(), "time(0)、pic(1)、text(1)");
  EXPECT_EQ(event["type"].asString(), "process");

  // The same builder, still holding both, reported again once the user has switched watermarks off.
  ASSERT_EQ(recording->GetWtmrkItems().size(), 2u);
  Controller().setting.watermarkOn = 0;
  views_->ReportRecordingUsage(FileListItem{}, recording.get(), Controller().setting);
  ASSERT_TRUE(VELMARIS_WAIT_FOR(Collected("views-usage").size() > 1, 30000));
  ASSERT_TRUE(Json::Reader().parse(Collected("views-usage")[1]["form"]["data"].asString(), event));
  EXPECT_EQ(event["ext_data"]["watermark"].asString(), "time(0)、pic(0)、text(0)");
  SetServiceClient(nullptr);
}

}  // namespace usage_report_test
