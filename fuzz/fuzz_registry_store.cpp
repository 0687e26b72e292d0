// The registry store over any file content: every value it writes back is the one it answers
// with, a deleted value is gone, and a saved store loads back as itself.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/registry/RegistryStore.h"
#include "platform/win32/registry/registry_text.h"

namespace {

std::filesystem::path ScratchFile(const char* name) {
  return std::filesystem::temp_directory_path() /
         ("velmaris-fuzz-registry-" + std::to_string(getpid()) + "-" + name);
}

// The blank-separated fields of a saved line; names may be empty, so blanks are not merged.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t blank; (blank = line.find(' ', start)) != std::string::npos; start = blank + 1) {
    fields.push_back(line.substr(start, blank - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path input = ScratchFile("input.dat");
  static const std::filesystem::path saved = ScratchFile("saved.dat");
  if (!WriteFileAtomically(input, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  Promise(RegistryStore::Load(input).Save(saved), "the store saves");
  const std::string text = ReadWholeFile(saved).value_or("");
  // Saving writes texts in their canonical UTF-8 (a damaged file may spell a character otherwise,
  // or hold none that exists), so the store to compare with is the one the saved file gives.
  RegistryStore store = RegistryStore::Load(saved);
  Promise(store.Save(saved) && ReadWholeFile(saved) == text, "a saved store loads back as itself");

  // The saved file lists what the store holds; each record must be the value found by its name,
  // and deleting a name must leave none of that name.
  std::istringstream lines(text);
  std::wstring path;
  for (std::string line; std::getline(lines, line);) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() == 2 && fields[0] == "key") {
      path = UnescapeRegistryText(fields[1]);
      Promise(store.HasKey(path), "a saved key is held");
      continue;
    }
    Promise(fields.size() == 4 && fields[0] == "value", "a saved line is a key or a value");
    const std::wstring name = UnescapeRegistryText(fields[2]);
    std::string bytes;
    Promise(BytesOfHex(fields[3], bytes), "saved data is hexadecimal");
    const RegistryValue* found = store.FindValue(path, name);
    Promise(found != nullptr && found->data == bytes, "a saved value is the value found by its name");
    Promise(store.DeleteValue(path, name), "a held value deletes");
    Promise(store.FindValue(path, name) == nullptr, "a deleted value is gone");
  }
  return 0;
}
