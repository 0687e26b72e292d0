#pragma once
// Where a conversion writes its output so that the output path only ever holds a finished file:
// a hidden file beside the output, with the output's extension, moved over the output once the
// run has written its trailer. A failed, cancelled or abandoned run leaves the output path as it
// was. A replaced file's permissions carry over to the new one; an output that is a symbolic link
// is written through: the finished file replaces the link's target, beside which the hidden file
// lies, and the link stays. Outputs that are no plain file (formats that open their own files, protocol addresses,
// devices and pipes) are written in place, and so is an output whose folder takes no new file
// (the run then fails as it would have).
// Threading: one thread at a time.
#include <string>

class MCOutputFile {
 public:
  MCOutputFile() = default;
  // Creates the hidden file for `output` (its format named by `formatName`, or by the name).
  MCOutputFile(const std::string& output, const std::string& formatName);
  // Written where it is, with nothing hidden.
  static MCOutputFile InPlace(const std::string& output);
  ~MCOutputFile();
  MCOutputFile(MCOutputFile&& other) noexcept;
  MCOutputFile& operator=(MCOutputFile&& other) noexcept;
  MCOutputFile(const MCOutputFile&) = delete;
  MCOutputFile& operator=(const MCOutputFile&) = delete;

  // The path the run writes.
  const std::string& WritePath() const { return writePath_; }
  // Moves the written file over the output; 0, or a negative errno code.
  int Commit();
  // Removes the hidden file, if any.
  void Discard();

 private:
  std::string output_;
  std::string writePath_;
  bool hidden_ = false;
};
