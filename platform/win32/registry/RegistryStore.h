#pragma once
// The registry's keys and values as kept in one file of the data folder ("registry.dat"). A key
// is named by its full path ("HKEY_CURRENT_USER\SOFTWARE\..."); paths and value names are
// compared without regard to case and keep the spelling they were first stored with. The file is
// UTF-8 text, one record a line:
//   key <path>
//   value <type> <name> <data as hex>
// with '%', blanks and control characters of paths and names written as %XX. Loaded and saved
// whole; a snapshot, not thread-safe (the registry functions serialise their use of it).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/core/types.h"

struct RegistryValue {
  std::wstring name;
  DWORD type = 0;
  std::string data;
};

class RegistryStore {
 public:
  // The store's file in the data folder.
  static std::filesystem::path DefaultFile();
  // An empty store when the file is missing or cannot be read (then Save refuses it for the rest
  // of the run: unreadable_files.h); lines it cannot read (a type that is no decimal 32-bit
  // number among them) are skipped, and a later record of a value name replaces an earlier one.
  static RegistryStore Load(const std::filesystem::path& file);
  // Writes the file atomically (creating its folder); false with errno set on failure, and a file
  // whose write failed is refused for the rest of the run and reported once (unreadable_files.h).
  bool Save(const std::filesystem::path& file) const;

  // True for a stored key and for every key above one.
  bool HasKey(std::wstring_view path) const;
  // True when the key holds values or has keys below it.
  bool HasContent(std::wstring_view path) const;
  const RegistryValue* FindValue(std::wstring_view path, std::wstring_view name) const;
  // Stores the value, adding the key when it is not stored yet.
  void SetValue(std::wstring_view path, RegistryValue value);
  bool DeleteValue(std::wstring_view path, std::wstring_view name);
  // Removes the key and every key below it; false when there was nothing to remove.
  bool DeleteTree(std::wstring_view path);

 private:
  struct Key {
    std::wstring path;
    std::vector<RegistryValue> values;
  };

  // Replaces the value of the same name, or adds the value.
  static void StoreIn(Key& key, RegistryValue value);
  static bool IsBelow(std::wstring_view foldedPath, std::wstring_view foldedAncestor);

  std::map<std::wstring, Key> keys_;  // by case-folded path
};
