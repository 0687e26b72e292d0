// The profile functions over any file content: a write reports success only when it reads back,
// and writing the same value again changes nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/profile/profile.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr wchar_t kSection[] = L"Fuzz";
constexpr wchar_t kKey[] = L"key";
constexpr wchar_t kValue[] = L"value \u00E9\U0001F600";
constexpr DWORD kBufferChars = 64;

const std::filesystem::path& FilePath() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("velmaris-fuzz-profile-" + std::to_string(getpid()) + ".ini");
  return path;
}

std::wstring Read(const std::wstring& file, const wchar_t* key) {
  std::vector<wchar_t> buffer(kBufferChars);
  const DWORD copied = GetPrivateProfileStringW(kSection, key, L"<default>", buffer.data(), kBufferChars, file.c_str());
  return std::wstring(buffer.data(), copied);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!WriteFileAtomically(FilePath(), bytes)) return 0;
  const std::wstring file = WideFromNative(FilePath().string());
  Read(file, L"other");
  GetPrivateProfileIntW(kSection, L"other", 0, file.c_str());

  Promise(WritePrivateProfileStringW(kSection, kKey, kValue, file.c_str()) == TRUE, "a write succeeds");
  Promise(Read(file, kKey) == kValue, "a write reads back");
  const auto afterFirst = ReadWholeFile(FilePath());
  Promise(WritePrivateProfileStringW(kSection, kKey, kValue, file.c_str()) == TRUE, "a second write succeeds");
  Promise(ReadWholeFile(FilePath()) == afterFirst, "writing the same value again changes nothing");
  Promise(WritePrivateProfileStringW(kSection, nullptr, nullptr, file.c_str()) == TRUE, "a section deletes");
  return 0;
}
