// Registry values of any type and any bytes read through CRegistryEx: a read gives the stored
// text or number, a failure is one of its specified exceptions, never a read beyond the value.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "foundation/system/CRegistryEx.h"
#include "fuzz/fuzz_check.h"
#include "platform/win32/registry/RegistryStore.h"

namespace {

constexpr wchar_t kSubKey[] = L"SOFTWARE\\VelmarisFuzz";
constexpr wchar_t kFullKey[] = L"HKEY_CURRENT_USER\\SOFTWARE\\VelmarisFuzz";
constexpr DWORD kHighestTypeTried = REG_MULTI_SZ + 1;  // one type the registry does not know

template <typename Read>
void Tolerate(Read read) {
  try {
    read();
  } catch (const std::exception&) {
    // The specified failures of the reads.
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The store lives in the data folder: a scratch one, never the user's.
  const auto home = std::filesystem::temp_directory_path() / ("velmaris-fuzz-home-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const DWORD type = input.ConsumeIntegralInRange<DWORD>(0, kHighestTypeTried);
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  RegistryStore store;
  store.SetValue(kFullKey, RegistryValue{L"v", type, bytes});
  if (!store.Save(RegistryStore::DefaultFile())) return 0;

  CRegistryEx reg;
  reg.SetRoot(HKEY_CURRENT_USER);
  reg.Key(kSubKey);
  reg.SetValueName(L"v");
  Tolerate([&] {
    const std::wstring text = reg.GetSz();
    Promise(text.size() * sizeof(wchar_t) <= bytes.size(), "a text is no longer than its value");
    if (bytes.size() % sizeof(wchar_t) == 0) {
      std::wstring stored(bytes.size() / sizeof(wchar_t), L'\0');
      std::memcpy(stored.data(), bytes.data(), bytes.size());
      Promise(text == stored.c_str(), "a text reads up to its first NUL");
    }
  });
  Tolerate([&] {
    const DWORD number = reg.GetDword(7);
    if (type == REG_DWORD && bytes.size() == sizeof number) {
      Promise(std::memcmp(&number, bytes.data(), sizeof number) == 0, "a number reads as stored");
    }
  });
  Tolerate([&] {
    DWORD read = 0;
    const BYTE* binary = reg.GetBinary(&read);
    Promise(binary != nullptr && read == bytes.size() && std::memcmp(binary, bytes.data(), read) == 0,
            "binary data reads as stored");
  });
  return 0;
}
