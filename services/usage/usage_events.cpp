#include "services/usage/usage_events.h"

#include <json/reader.h>

#include <memory>

#include "foundation/crypto/CBase64Ex.h"
#include "foundation/json/json_write.h"
#include "foundation/text/text_convert.h"
#include "services/client/IServiceClient.h"
#include "services/usage/CCodeData.h"
#include "services/usage/usage_params.h"

namespace {
constexpr wchar_t kRecordingEvent[] = L"1";
constexpr wchar_t kPageLoadFailEvent[] = L"3";
constexpr wchar_t kPageLoadFail[] = L"load_web_page_fail";
constexpr char kMainWindow[] = "MainWnd";
}  // namespace

void ReportUsageEvent(const std::wstring& name, CCodeData& event) {
  GetServiceClient()->SendUsageEvent(name, Utf8ToWideStr(event.GetJsonString()));
}

void ReportRecordingUsage(const FileListItem& item, IModeBuilder* builder, CFileSetting& setting) {
  if (!GetServiceClient()->IsUsageReportEnabled()) return;
  CCodeData event;
  event.ExtData() = UsageEventParams(item, setting, ShapeOfRecording(builder, setting));
  ReportUsageEvent(kRecordingEvent, event);
}

void ReportWebPageLoadFail(const std::wstring& url) {
  if (!GetServiceClient()->IsUsageReportEnabled()) return;
  CCodeData event;
  event.ExtData().SetString(L"describe", kPageLoadFail);
  event.ExtData().SetString(L"url", CBase64Ex().EncodeString(url));
  ReportUsageEvent(kPageLoadFailEvent, event);
}

void UploadCommentLog(const std::wstring& json, bool fillWindow) {
  const std::string text = WideToUtf8Str(json);
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, nullptr) || !root.isObject()) return;
  const std::string logType = root["log_type"].isString() ? root["log_type"].asString() : std::string();
  Json::Value content = root["log_content"];
  if (fillWindow && content.isObject()) {
    const Json::Value& window = content["window"];
    if (window.isNull() || (window.isString() && window.asString().empty())) content["window"] = kMainWindow;
  }
  GetServiceClient()->SendUsageEvent(Utf8ToWideStr(logType), Utf8ToWideStr(WriteJsonText(content, false)));
}
