#pragma once
// A folder no write reaches while the guard lives, for this thread: its write permissions are
// taken away, and where permissions do not bind (the tests run as root) it is also bound
// read-only onto itself in a mount namespace of this thread's own. IsReadOnly() is false when
// neither could be had; the test is skipped then.
#include <filesystem>

class ReadOnlyMount {
 public:
  explicit ReadOnlyMount(std::filesystem::path folder);
  ~ReadOnlyMount();
  ReadOnlyMount(const ReadOnlyMount&) = delete;
  ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

  bool IsReadOnly() const { return readOnly_; }

 private:
  bool CanWrite() const;

  const std::filesystem::path folder_;
  std::filesystem::perms perms_;
  bool mounted_ = false;
  bool readOnly_ = false;
};
