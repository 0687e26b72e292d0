#include "app/filelist/DeletePrompt.h"

#include <algorithm>
#include <iterator>

#include "app/helpers/path_pieces.h"
#include "app/presets/OutputPreset.h"
#include "app/presets/output_presets.h"
#include "platform/win32/shell/files.h"

namespace {

std::wstring WithoutTrailingSlash(std::wstring folder) {
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  return folder;
}

// Recordings are written straight into the folder: the name's own folder must be one of them.
bool InRecordingFolder(const std::wstring& path, const std::vector<std::wstring>& recordingFolders) {
  const std::wstring folder = WithoutTrailingSlash(GetFolderOfPath(path));
  return std::any_of(recordingFolders.begin(), recordingFolders.end(), [&](const std::wstring& recording) {
    return !recording.empty() && WithoutTrailingSlash(recording) == folder;
  });
}

// A recording, a sound recording or a screenshot in one of the formats the options offer.
bool IsRecordedKind(const std::wstring& path) {
  const std::wstring extension = GetFileExtension(path);
  if (extension.empty()) return false;
  constexpr int kCategories[] = {kPresetCategoryVideo, kPresetCategoryAudio, kPresetCategoryImage};
  return std::any_of(std::begin(kCategories), std::end(kCategories),
                     [&](int category) { return !FindOutputPresetByType(category, extension).empty(); });
}

}  // namespace

DeletePrompt MakeDeletePrompt(const std::wstring& path, const std::vector<std::wstring>& recordingFolders) {
  DeletePrompt prompt;
  // A path that is not absolute names no file of ours: read against the working folder it would
  // name whatever lies in the program's folder.
  const bool absolute = !path.empty() && path.front() == L'/';
  const DWORD attributes = absolute ? GetFileAttributesW(path.c_str()) : INVALID_FILE_ATTRIBUTES;
  const bool found = attributes != INVALID_FILE_ATTRIBUTES;
  prompt.folder = found && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  // A link, a device or a folder is never a recording, whatever its name.
  const DWORD notRegular = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_SYSTEM;
  prompt.offerDeleteFile = found && !(attributes & notRegular) && IsRecordedKind(path);
  prompt.wholePath = prompt.folder || !absolute || !InRecordingFolder(path, recordingFolders);
  prompt.name = prompt.wholePath ? path : GetFileTitleOfPath(path, false);
  return prompt;
}
