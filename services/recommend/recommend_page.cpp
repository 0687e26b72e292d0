#include "services/recommend/recommend_page.h"

#include <json/json.h>

#include "foundation/json/json_write.h"
#include "foundation/text/text_convert.h"
#include "services/advertise/ad_status_script.h"
#include "services/client/IServiceClient.h"
#include "services/usage/UsageTrigger.h"
#include "uikit/theme/theme_style.h"

namespace {

constexpr wchar_t kFunctionModule[] = L"function_module";
constexpr wchar_t kTriggerPosition[] = L"trigger_position";
constexpr char kDevice[] = "soui";

std::string Utf8(const std::wstring& text) { return WideToUtf8Str(text); }

}  // namespace

std::wstring BuildRecommendUrl(IServiceClient& client) {
  const std::wstring base = client.GetAdPagesUrl();
  if (!client.IsAdEnabled() || base.empty()) return {};
  const UsageTrigger& trigger = UsageTrigger::Instance();
  Json::Value query(Json::objectValue);
  query["u_id"] = Utf8(client.GetUserId());
  query["theme"] = Utf8(GetThemeName());
  query[Utf8(kFunctionModule)] = Utf8(trigger.Get(kFunctionModule));
  query[Utf8(kTriggerPosition)] = Utf8(trigger.Get(kTriggerPosition));
  query["dev"] = kDevice;
  return client.BuildPageUrl(Utf8ToWideStr(WriteJsonText(query, false)), kRecommendPagePath, base);
}

std::wstring FormatAdStatusScript(int taskId, const std::wstring& text) {
  return AdStatusScript(std::to_wstring(taskId) + L";" + text);
}
