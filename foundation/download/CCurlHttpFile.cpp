#include "foundation/download/CCurlHttpFile.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/download/download_file_name.h"
#include "foundation/drives/disk_space.h"
#include "foundation/paths/dir_create.h"
#include "foundation/paths/path_text.h"
#include "foundation/regex/CRegEx.h"
#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "foundation/text/url_codec.h"

namespace {

constexpr const wchar_t* kNoRemoteSize = L"remote file size can't get,%ls,%ls";
constexpr const wchar_t* kNoSpace = L"disk not enough space,%ls,%ls";
constexpr const wchar_t* kNotFinished = L"file download not finish,%ls";
constexpr const wchar_t* kWriteMismatch = L"file down size is not match,%ls";
constexpr const wchar_t* kCannotOpen = L"file can't open,%ls,%ls";
constexpr const wchar_t* kCreateDirError = L"Create Dir Err,%ls";
constexpr const wchar_t* kSetOptionsName = L"CCurlHttpFile::curSetOptPre";
constexpr const wchar_t* kCheckFinishName = L"CCurlHttpFile::downloadChkFinish";
constexpr const char* kFileNamePattern = R"(Content-Disposition:.+?filename=([^\s]+))";
constexpr long kKeepIdleSeconds = 120;
constexpr long kFirstFailingStatus = 400;
constexpr auto kBusyPoll = std::chrono::milliseconds(200);

std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* text) {
  if (data != nullptr) static_cast<std::string*>(text)->append(data, size * count);
  return size * count;
}

void StripLast(std::wstring& text, wchar_t c) {
  if (!text.empty() && text.back() == c) text.pop_back();
}

}  // namespace

CCurlHttpFile::CCurlHttpFile() { CCurlHttpFile::Init(); }

CCurlHttpFile::CCurlHttpFile(const std::wstring& localPath, const std::string& url, const std::string& caPath,
                             int connectTimeoutMs, int timeoutMs, bool debug)
    : CCurlHttpBase(url, caPath, connectTimeoutMs, timeoutMs, debug) {
  CCurlHttpFile::Init();
  m_localPath = localPath;
}

CCurlHttpFile::~CCurlHttpFile() {
  m_stop = true;
  m_pauseWanted = false;
  while (isBusy()) std::this_thread::sleep_for(kBusyPoll);
  m_file.reset();
}

void CCurlHttpFile::Init() {
  m_currentSize = 0;
  m_remoteSize = 0;
  m_startOffset = 0;
  m_stop = false;
  m_complete = false;
  m_resume = false;
  m_paused = false;
  m_pauseWanted = false;
  m_observer = nullptr;
  m_userValue = 0;
  m_received = 0;
}

void CCurlHttpFile::Reset() {
  CCurlHttpBase::Reset();
  m_currentSize = 0;
  m_remoteSize = 0;
  m_startOffset = 0;
  m_stop = false;
  m_file.reset();
  m_complete = false;
  m_paused = false;
  m_pauseWanted = false;
  m_received = 0;
}

int CCurlHttpFile::localFileInit() {
  if (m_localPath.empty()) return 0;
  std::FILE* file = std::fopen(WideToUtf8Str(m_localPath).c_str(), m_resume ? "ab" : "wb");
  if (file == nullptr) {
    throw std::runtime_error(WideToUtf8Str(FormatW(kCannotOpen, m_localPath.c_str(), L"CCurlHttpFile::localFileInit")));
  }
  m_file.reset(file, &std::fclose);
  return 1;
}

void CCurlHttpFile::LocalFileSize() {
  if (!m_resume || m_localPath.empty()) return;
  std::error_code error;
  const auto size = std::filesystem::file_size(WideToUtf8Str(m_localPath), error);
  if (error) return;
  m_startOffset = static_cast<std::int64_t>(size);
  m_currentSize = m_startOffset;
}

bool CCurlHttpFile::SetOptions() {
  try {
    localFileInit();
    LocalFileSize();
  } catch (const std::exception& e) {
    ErrText().Set(ExceptionTextUtf8(e).c_str());
    return false;
  }
  const std::string& url = getEffectiveUrl();
  m_remoteSize = GetRemoteFileSize(url);
  if (m_remoteSize == 0) {
    ErrText().Format(kNoRemoteSize, AnsiToWideStr(url).c_str(), kSetOptionsName);
    return false;
  }
  if (m_remoteSize == m_currentSize) {
    m_complete = true;
    return true;
  }
  if (!m_localPath.empty()) {
    std::wstring fullPath;
    GetFullPath(m_localPath.c_str(), fullPath);
    std::uint64_t freeToCaller = 0;
    std::uint64_t total = 0;
    std::wstring error;
    if (!GetDiskSpace(fullPath, freeToCaller, total, error) ||
        static_cast<std::uint64_t>(m_remoteSize.load()) > freeToCaller) {
      ErrText().Format(kNoSpace, m_localPath.c_str(), kSetOptionsName);
      return false;
    }
  }
  if (!CCurlHttpBase::SetOptions()) return false;
  CURL* handle = Handle();
  CURLcode code = curl_easy_setopt(handle, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(m_currentSize.load()));
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CCurlHttpFile::ProgressCallback);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 1L);
  if (code == CURLE_OK) code = curl_easy_setopt(handle, CURLOPT_TCP_KEEPIDLE, kKeepIdleSeconds);
  if (code == CURLE_OK && getTimeout() == 0) {
    code = curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(kDefaultDownloadTimeoutMs));
  }
  if (code != CURLE_OK) return OptionRefused(code);
  return true;
}

bool CCurlHttpFile::Perform() {
  if (IsPerforming()) return false;
  if (!Prepare() || !SetOptions()) return false;
  if (m_complete) return true;
  if (!SetMethodOptions() || !SetExtraOptions()) return false;
  SetPerforming(true);
  const CURLcode code = curl_easy_perform(Handle());
  OnPerformed(code);
  bool result = false;
  if (code != CURLE_OK) {
    TransferFailed(code);
  } else if (CheckHttpStatus() && downloadChkFinish()) {
    SetPerformed(true);
    result = true;
  }
  SetPerforming(false);
  return result;
}

bool CCurlHttpFile::OnPerformed(int /*code*/) {
  m_file.reset();
  return true;
}

std::size_t CCurlHttpFile::onWrite(char* data, std::size_t size, std::size_t count) {
  if (data == nullptr || size == 0 || count == 0) return 0;
  const std::size_t bytes = size * count;
  Body().append(data, bytes);
  // An error page is kept in the body only: it must not become part of the file.
  long status = 0;
  curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
  if (status >= kFirstFailingStatus) return bytes;
  if (m_file && std::fwrite(data, 1, bytes, m_file.get()) != bytes) {
    ErrText().Format(kWriteMismatch, L"CCurlHttpFile::onWrite");
    return 0;
  }
  m_received += static_cast<std::int64_t>(bytes);
  setReceived(m_received);
  return bytes;
}

int CCurlHttpFile::OnProgress(std::int64_t /*downloadTotal*/, std::int64_t downloadNow, std::int64_t /*uploadTotal*/,
                              std::int64_t /*uploadNow*/) {
  if (m_stop) return 1;
  ApplyPauseRequest();
  if (downloadNow > 0) m_currentSize = m_startOffset + downloadNow;
  if (m_observer == nullptr) return 0;
  return m_observer->OnProgress(this, m_currentSize, m_remoteSize);
}

void CCurlHttpFile::ApplyPauseRequest() {
  const bool wanted = m_pauseWanted;
  if (wanted == m_paused || Handle() == nullptr) return;
  if (curl_easy_pause(Handle(), wanted ? CURLPAUSE_RECV : CURLPAUSE_CONT) == CURLE_OK) m_paused = wanted;
}

bool CCurlHttpFile::Pause() {
  if (!IsPerforming() || Handle() == nullptr) return false;
  m_pauseWanted = true;
  return true;
}

bool CCurlHttpFile::Resume() {
  if (!IsPerforming()) return false;
  if (!m_paused && !m_pauseWanted) return true;
  if (Handle() == nullptr) return false;
  m_pauseWanted = false;
  return true;
}

bool CCurlHttpFile::downloadChkFinish() {
  if (m_currentSize == m_remoteSize) return true;
  ErrText().Format(kNotFinished, kCheckFinishName);
  return false;
}

double CCurlHttpFile::getSpeed() const {
  if (Handle() == nullptr) return 0;
  curl_off_t speed = 0;
  curl_easy_getinfo(Handle(), CURLINFO_SPEED_DOWNLOAD_T, &speed);
  return static_cast<double>(speed);
}

bool CCurlHttpFile::Probe(const std::string& url, std::string* headers, curl_off_t* contentLength) {
  CURL* probe = curl_easy_init();
  if (probe == nullptr) return false;
  const std::string encoded = UrlEncodeUtf8(url);
  CURLcode code = curl_easy_setopt(probe, CURLOPT_URL, encoded.c_str());
  if (code == CURLE_OK) code = curl_easy_setopt(probe, CURLOPT_CUSTOMREQUEST, "GET");
  if (code == CURLE_OK) code = curl_easy_setopt(probe, CURLOPT_NOBODY, 1L);
  if (code == CURLE_OK) code = SetSafetyOptions(probe);
  if (code == CURLE_OK && headers != nullptr) {
    code = curl_easy_setopt(probe, CURLOPT_HEADERFUNCTION, &CollectHeader);
    if (code == CURLE_OK) code = curl_easy_setopt(probe, CURLOPT_HEADERDATA, headers);
  }
  if (code == CURLE_OK) code = curl_easy_perform(probe);
  long status = 0;
  if (code == CURLE_OK) curl_easy_getinfo(probe, CURLINFO_RESPONSE_CODE, &status);
  if (code == CURLE_OK && contentLength != nullptr) {
    curl_easy_getinfo(probe, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, contentLength);
  }
  curl_easy_cleanup(probe);
  return code == CURLE_OK && status < kFirstFailingStatus;
}

std::int64_t CCurlHttpFile::GetRemoteFileSize(const std::string& url) {
  if (url.empty()) return 0;
  curl_off_t length = -1;
  if (!Probe(url, nullptr, &length) || length < 0) return 0;
  return length;
}

bool CCurlHttpFile::GetRemoteFileName(const std::string& url, std::wstring& name) {
  name.clear();
  if (url.empty()) return false;
  std::string headers;
  if (Probe(url, &headers, nullptr)) {
    CRegExA regex;
    std::vector<std::string> groups;
    if (regex.fetch(groups, kFileNamePattern, headers) && groups.size() > 1) {
      name = Utf8ToWideStr(groups[1]);
      StripLast(name, L';');
      StripLast(name, L'"');
      if (!name.empty() && name.front() == L'"') name.erase(0, 1);
      name = PlainFileName(name);
    }
  }
  if (name.empty()) name = PlainFileName(FileNameOf(Utf8ToWideStr(UrlDecode(UrlEncodeUtf8(url)))));
  return !name.empty();
}

std::wstring CCurlHttpFile::BuildLocalPath(const std::string& url, const std::wstring& folder) {
  std::wstring name;
  if (!GetRemoteFileName(url, name)) return std::wstring();
  std::wstring full;
  GetFullPath(folder.empty() ? L"./" : folder.c_str(), full);
  if (full.empty()) return std::wstring();
  AppendSlash(full);
  NormalizePath(full);
  return full + name;
}

bool CCurlHttpFile::SetLocalPathFromUrl(const std::string& url, const std::wstring& folder) {
  const std::wstring path = BuildLocalPath(url, folder);
  if (path.empty()) return false;
  const std::wstring dir = folder.empty() ? GetFileDir(path) : folder;
  if (CreateDirTree(dir.c_str()) != 0) {
    ErrText().Format(kCreateDirError, dir.c_str());
    return false;
  }
  m_localPath = path;
  return true;
}

int CCurlHttpFile::ProgressCallback(void* object, curl_off_t downloadTotal, curl_off_t downloadNow,
                                    curl_off_t uploadTotal, curl_off_t uploadNow) {
  if (object == nullptr) return 0;
  return static_cast<CCurlHttpFile*>(object)->OnProgress(downloadTotal, downloadNow, uploadTotal, uploadNow);
}
