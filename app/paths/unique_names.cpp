#include "app/paths/unique_names.h"

#include <climits>
#include <mutex>

#include "app/helpers/path_pieces.h"
#include "foundation/globals/process_globals.h"
#include "foundation/paths/path_text.h"
#include "foundation/text/text_format.h"
#include "platform/win32/shell/files.h"
#include "platform/win32/shell/scoped_handle.h"

namespace {

constexpr wchar_t kConvertSuffix[] = L"_convert";
constexpr wchar_t kSdAudioSuffix[] = L"_sdAudio";

std::wstring FindFreeName(const std::wstring& path, const wchar_t* suffix) {
  const std::wstring stem = GetFolderOfPath(path) + GetFileTitleOfPath(path, false) + (suffix ? suffix : L"");
  const std::wstring extension = GetFileExtension(path);
  const std::wstring dotExtension = extension.empty() ? extension : L"." + extension;
  std::wstring candidate = path;
  for (int step = 0; step < INT_MAX && FileExists(candidate); ++step) {
    candidate = stem + (step == 0 ? std::wstring() : FormatW(L"(%d)", step - 1)) + dotExtension;
  }
  return candidate;
}

}  // namespace

std::wstring MakeUniqueConvertName(const std::wstring& path, bool addSuffix) {
  const std::lock_guard lock(g_appUniqueNameMutex);
  const std::wstring name = FindFreeName(path, addSuffix ? kConvertSuffix : nullptr);
  ScopedHandle placeholder(
      CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  return name;
}

std::wstring MakeUniqueSdAudioName(const std::wstring& path, bool addSuffix) {
  return FindFreeName(path, addSuffix ? kSdAudioSuffix : nullptr);
}
