#include "foundation/http/CCurlHttpBase.h"

#include "foundation/http/CCurlHttpGlobal.h"
#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "foundation/text/url_codec.h"
#include "foundation/time/date_time.h"
#include "platform/win32/core/debug.h"

namespace {

constexpr const wchar_t* kInitCurlError = L"Error:无法初始化curl,CCurlHttpBase::initCurl";
constexpr const wchar_t* kHttpStatusError = L"HTTP status %ld,CCurlHttpBase::CheckHttpStatus";
constexpr const wchar_t* kReplyTooLargeError = L"reply longer than %zu bytes,CCurlHttpBase::onWrite";
// Any value other than the size handed over ends the transfer from a write callback.
constexpr std::size_t kEndTransfer = 0;
constexpr const char* kKeepAliveHeader = "Connection: keep-alive";
constexpr const char* kNoCacheHeader = "Cache-Control: no-cache";
constexpr const wchar_t* kDebugTimeFormat = L"%.4d%.2d%.2d %.2d-%.2d-%.2d.%.3d";
constexpr const wchar_t* kDebugLineFormat = L"%ls Type:%d,%ls";
constexpr long kFirstFailingStatus = 400;
constexpr long kVerifyHostName = 2;

std::wstring CurlMessage(CURLcode code) { return AnsiToWideStr(curl_easy_strerror(code)); }

}  // namespace

CCurlHttpBase::CCurlHttpBase() { Init(); }

CCurlHttpBase::CCurlHttpBase(const std::string& url, const std::string& caPath, int connectTimeoutMs,
                             int timeoutMs, bool debug) {
  Init();
  setUrl(url);
  m_caPath = caPath;
  m_connectTimeoutMs = connectTimeoutMs;
  m_timeoutMs = timeoutMs;
  m_debug = debug;
}

CCurlHttpBase::~CCurlHttpBase() {
  if (m_headers != nullptr) curl_slist_free_all(m_headers);
  if (m_curl != nullptr) curl_easy_cleanup(m_curl);
}

void CCurlHttpBase::Init() {
  // A failed start is not reported here: the next object tries again.
  CCurlHttpGlobal::GlobalInit();
  m_curl = nullptr;
  m_headers = nullptr;
  m_connectTimeoutMs = 0;
  m_timeoutMs = 0;
  m_debug = false;
  m_performing = false;
  m_performed = false;
  m_busy = false;
  m_curlCode = 0;
  m_responseCode = 0;
}

bool CCurlHttpBase::Prepare() {
  Reset();
  if (!initCurl()) return false;
  return DefaultHeaders();
}

bool CCurlHttpBase::Request() {
  setBusy(true);
  const bool result = Perform();
  setBusy(false);
  return result;
}

bool CCurlHttpBase::Perform() {
  if (IsPerforming()) return false;
  if (!Prepare()) return false;
  if (!SetOptions() || !SetMethodOptions() || !SetExtraOptions()) return false;
  SetPerforming(true);
  const CURLcode code = curl_easy_perform(m_curl);
  const bool performed = OnPerformed(code);
  if (code == CURLE_FILESIZE_EXCEEDED) ReplyTooLarge();
  bool result = false;
  if (code != CURLE_OK) {
    TransferFailed(code);
  } else if (CheckHttpStatus() && performed) {
    m_performed = true;
    result = true;
  }
  SetPerforming(false);
  return result;
}

bool CCurlHttpBase::Cleanup(bool keep) {
  if (keep) return true;
  FreeHeaders();
  if (m_curl != nullptr) {
    curl_easy_cleanup(m_curl);
    m_curl = nullptr;
  }
  return true;
}

bool CCurlHttpBase::SetOptions() {
  CURLcode code = curl_easy_setopt(m_curl, CURLOPT_PROXY, m_proxy.empty() ? nullptr : m_proxy.c_str());
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_VERBOSE, m_debug ? 1L : 0L);
  if (code == CURLE_OK) {
    code = m_debug ? curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, &CCurlHttpBase::DebugCallback)
                   : curl_easy_setopt(m_curl, CURLOPT_DEBUGFUNCTION, nullptr);
  }
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_DEBUGDATA, m_debug ? this : nullptr);
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_URL, UrlEncodeUtf8(getEffectiveUrl()).c_str());
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, nullptr);
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CCurlHttpBase::WriteCallback);
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
  if (code == CURLE_OK) code = SetSafetyOptions(m_curl);
  if (code == CURLE_OK && m_headers != nullptr) code = curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
  // A length announced beyond the limit is refused before any of the reply is read.
  if (code == CURLE_OK) code = curl_easy_setopt(m_curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_replyLimit));
  if (code != CURLE_OK) return OptionRefused(code);
  return true;
}

CURLcode CCurlHttpBase::SetSafetyOptions(CURL* handle) {
  CURLcode code = curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, kVerifyHostName);
  // The system's CA folder stays in use; a file given here is trusted besides it.
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_CAINFO, m_caPath.empty() ? nullptr : m_caPath.c_str());
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  const long connectMs = m_connectTimeoutMs != 0 ? m_connectTimeoutMs : kDefaultConnectTimeoutMs;
  const long totalMs = m_timeoutMs != 0 ? m_timeoutMs : kDefaultTimeoutMs;
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, totalMs);
  return code;
}

bool CCurlHttpBase::OnPerformed(int /*code*/) { return true; }

bool CCurlHttpBase::FreeHeaders() {
  if (m_headers != nullptr) {
    curl_slist_free_all(m_headers);
    m_headers = nullptr;
  }
  return true;
}

bool CCurlHttpBase::AppendHeader(const char* line) {
  curl_slist* list = curl_slist_append(m_headers, line);
  if (list == nullptr) return false;
  m_headers = list;
  return true;
}

void CCurlHttpBase::Reset() {
  ClearErrStr();
  Cleanup(true);
  m_body.clear();
  m_performing = false;
  m_performed = false;
  m_curlCode = 0;
  m_responseCode = 0;
  m_replyTooLarge = false;
}

bool CCurlHttpBase::initCurl() {
  if (m_curl != nullptr) return true;
  m_curl = curl_easy_init();
  if (m_curl != nullptr) return true;
  ErrText().Set(kInitCurlError);
  return false;
}

bool CCurlHttpBase::DefaultHeaders() {
  if (m_headers == nullptr) {
    AppendHeader(kKeepAliveHeader);
    AppendHeader(kNoCacheHeader);
  }
  return true;
}

int CCurlHttpBase::OnDebug(CURL* /*handle*/, int type, char* data, std::size_t size) {
  const std::wstring text = AnsiToWideStr(std::string(data, size));
  const std::wstring line = FormatW(kDebugLineFormat, FormatLocalTime(kDebugTimeFormat).c_str(), type, text.c_str());
  OutputDebugStringW(line.c_str());
  OutputDebugStringW(L"\r\n");
  return 0;
}

std::size_t CCurlHttpBase::onWrite(char* data, std::size_t size, std::size_t count) {
  // libcurl passes zero bytes for an empty body; taking none of none is success.
  if (data == nullptr || size == 0 || count == 0) return 0;
  if (m_replyLimit != 0 && size * count > m_replyLimit - m_body.size()) {
    ReplyTooLarge();
    return kEndTransfer;
  }
  m_body.append(data, size * count);
  return size * count;
}

void CCurlHttpBase::takeBody(std::string& target) {
  target = std::move(m_body);
  m_body.clear();
}

void CCurlHttpBase::clearBody() { std::string().swap(m_body); }

bool CCurlHttpBase::OptionRefused(CURLcode code) {
  m_curlCode = code;
  ErrText().Set(CurlMessage(code).c_str());
  return false;
}

bool CCurlHttpBase::TransferFailed(CURLcode code) {
  m_curlCode = code;
  std::wstring text = GetErrStr();
  if (!text.empty()) text += L"\r\n";
  text += CurlMessage(code);
  ErrText().Set(text.c_str());
  return false;
}

void CCurlHttpBase::ReplyTooLarge() {
  m_replyTooLarge = true;
  ErrText().Format(kReplyTooLargeError, m_replyLimit);
}

bool CCurlHttpBase::CheckHttpStatus() {
  long status = 0;
  curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
  m_responseCode = status;
  if (status < kFirstFailingStatus) return true;
  ErrText().Format(kHttpStatusError, status);
  return false;
}

std::size_t CCurlHttpBase::WriteCallback(char* data, std::size_t size, std::size_t count, void* object) {
  return static_cast<CCurlHttpBase*>(object)->onWrite(data, size, count);
}

int CCurlHttpBase::DebugCallback(CURL* handle, curl_infotype type, char* data, std::size_t size, void* object) {
  return static_cast<CCurlHttpBase*>(object)->OnDebug(handle, static_cast<int>(type), data, size);
}
