#include "uikit/controls/urlimage/CLoadFile.h"

#include "foundation/http/CCurlHttpBoundedQuery.h"
#include "foundation/text/text_convert.h"
#include "platform/kit/core/kit_string.h"
#include "platform/win32/core/windows.h"

namespace SOUI {
namespace {

constexpr std::wstring_view kFileScheme = L"file:///";
// What is taken off a "file:///" address: the third slash is the root of the local path.
constexpr std::size_t kFileSchemeLength = 7;

bool IsFileUrl(const std::wstring& url) {
  return url.size() >= kFileScheme.size() && EqualNoCase(std::wstring_view(url).substr(0, kFileScheme.size()), kFileScheme);
}

}  // namespace

CLoadFile::CLoadFile(Params params) : params_(std::move(params)) {}

bool CLoadFile::Run() {
  for (int attempt = 0; attempt < params_.attempts && !stop_.load(); ++attempt) {
    if (LoadOnce()) return true;
  }
  return false;
}

bool CLoadFile::Stop() {
  stop_.exchange(true);
  return true;
}

bool CLoadFile::LoadOnce() {
  bool loaded = false;
  if (IsFileUrl(params_.url)) {
    // Only the scheme goes: a path may itself hold "file:///".
    loaded = params_.holder->LoadFromFile(params_.url.substr(kFileSchemeLength));
    if (loaded) params_.holder->AddState(CASyncBitmap::kDelivered);
  } else {
    loaded = LoadFromNetwork();
  }
  if (loaded && !stop_.load()) NotifyHost();
  return loaded;
}

bool CLoadFile::LoadFromNetwork() {
  if (params_.url.empty()) return false;
  CCurlHttpBoundedQuery query(WideToUtf8Str(params_.url), params_.connectTimeoutMs, params_.receiveTimeoutMs,
                              CASyncBitmap::kMaxPictureBytes, stop_);
  if (!query.Request()) return false;
  if (!params_.holder->LoadFromMemory(query.getBody(), query.getBodySize()) || stop_.load()) return false;
  params_.holder->AddState(CASyncBitmap::kDelivered);
  return true;
}

void CLoadFile::NotifyHost() const {
  if (IsWindow(params_.host))
    PostMessageW(params_.host, WM_IMAGE_URL_LOADED, 0, reinterpret_cast<LPARAM>(params_.notifyParam));
}

}  // namespace SOUI
