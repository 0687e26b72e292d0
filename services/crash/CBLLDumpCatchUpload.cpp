#include "services/crash/CBLLDumpCatchUpload.h"

#include <curl/curl.h>

#include <map>
#include <optional>

#include "foundation/http/CCurlHttpPost.h"
#include "foundation/text/text_convert.h"
#include "platform/vendor/catchhelper/report/crash_report.h"
#include "platform/win32/core/debug.h"
#include "platform/win32/dialogs/message_box.h"
#include "services/client/IServiceClient.h"
#include "services/client/open_web_page.h"
#include "services/crash/exception_summary.h"
#include "services/crash/reply_links.h"

namespace {

constexpr char kUploadPath[] = "/DoLoadLog.php";
constexpr wchar_t kReplyTitle[] = L"提示";
constexpr wchar_t kFailureTitle[] = L"错误";
constexpr int kKeepPending = 0;
constexpr int kHandled = 1;

// The report's frames, one a line, after the summary.
std::string ReportFrames(const char* dumpFileName) {
  const std::optional<CrashReport> report = ReadCrashReport(CrashReportFolder() / dumpFileName);
  std::string frames;
  if (!report) return frames;
  for (const std::string& frame : FrameModuleOffsets(*report)) frames += frame + "\n";
  return frames;
}

std::string ExceptionText(EXCEPTION_POINTERS* info, const char* dumpFileName) {
  std::string text = AnsiToUtf8(dumpFileName);
  if (info && info->ExceptionRecord) text += FormatExceptionSummary(*info->ExceptionRecord) + ReportFrames(dumpFileName);
  return text;
}

// Failures of the way to the server, which the next start may not meet again.
bool ServerOutOfReach(int curlCode) {
  return curlCode == CURLE_COULDNT_RESOLVE_PROXY || curlCode == CURLE_COULDNT_RESOLVE_HOST ||
         curlCode == CURLE_COULDNT_CONNECT || curlCode == CURLE_OPERATION_TIMEDOUT;
}

std::string UploadUrl(std::wstring server) {
  while (!server.empty() && server.back() == L'/') server.pop_back();
  return WideToUtf8Str(server) + kUploadPath;
}

// Up to the first zero byte and no longer than the box can sensibly show.
std::wstring ShownReply(const CCurlHttpPost& post) {
  std::string reply(post.getBody());
  if (reply.size() > CBLLDumpCatchUpload::kShownReplyLimit) reply.resize(CBLLDumpCatchUpload::kShownReplyLimit);
  return Utf8ToWideStr(reply);
}

}  // namespace

int CBLLDumpCatchUpload::OnDumpCaught(EXCEPTION_POINTERS* info, const char* dumpFileName) {
  IServiceClient* client = GetServiceClient();
  const std::wstring server = client->GetLogServerUrl();
  if (!client->IsCrashReportEnabled() || server.empty()) return kKeepPending;
  if (m_uploads.exchange(1) != 0) return kHandled;
  if (!dumpFileName) dumpFileName = "";

  std::map<std::string, std::string> fields;
  fields["vform"] = WideToUtf8Str(client->GetProductText());
  fields["exception"] = ExceptionText(info, dumpFileName);
  fields["uid"] = WideToUtf8Str(client->GetUserId());
  fields["mcode"] = WideToUtf8Str(client->GetMachineCode());
  CCurlHttpPost post(UploadUrl(server), WideToUtf8Str(client->GetCaFile()), m_connectTimeoutMs, m_timeoutMs, false);
  post.setFormFields(fields);
  post.setReplyLimit(kReplyLimit);

  if (post.Request()) {
    // The reply shows as written; the web pages it offers are links of the box's own, which go
    // the way of every web address the program opens.
    const std::wstring reply = ShownReply(post);
    MessageBoxPlainWithLinksW(nullptr, reply.c_str(), kReplyTitle, MB_OK, WebLinksOfReply(reply),
                              [](const std::wstring& url) { OpenWebPage(nullptr, url); });
    return kHandled;
  }
  if (ServerOutOfReach(post.getCurlCode())) {
    OutputDebugStringW((L"crash report kept for the next start: " + std::wstring(post.GetErrStr())).c_str());
    return kKeepPending;
  }
  MessageBoxPlainW(nullptr, post.GetErrStr(), kFailureTitle, MB_OK);
  return kHandled;
}
