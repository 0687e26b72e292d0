#pragma once
// The drives by type, listed once at construction, and the free space of the file system that
// holds a path. An object is used by one thread at a time.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDriveInfo {
 public:
  static constexpr int kAllDrives = -1;

  CDriveInfo();
  ~CDriveInfo();

  void EnumDrives();
  // The drives of that type (kAllDrives: every drive), in listing order.
  std::vector<std::wstring>& GetDrives(int type);
  // Free bytes of the file system that holds the path (bytes the caller may use); 0 when it
  // cannot be measured.
  std::uint64_t GetFreeSpace(const std::wstring& path);
  // Among equal drives the last one wins.
  std::wstring GetMostFreeDrive(int type);
  bool IsOnMostFreeDrive(const std::wstring& path, int type);

 private:
  std::map<int, std::vector<std::wstring>> drives_;
};
