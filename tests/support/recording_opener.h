#pragma once
// A stand-in for the desktop's opener: an "xdg-open" script in a folder of its own that appends
// each address it is given to a file, one a line. Put the folder first on PATH (of this process
// with UseInThisProcess, or of a program started with PathVariable) and read what was opened.
#include <filesystem>
#include <string>
#include <vector>

class RecordingOpener {
 public:
  // The script and its record under `folder`, which must exist.
  explicit RecordingOpener(const std::filesystem::path& folder);
  ~RecordingOpener();
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  // PATH of this process with the script's folder first, until the opener goes.
  void UseInThisProcess();
  // "PATH=…" with the script's folder first, for a program's environment.
  std::string PathVariable() const;
  // The addresses opened so far, in order.
  std::vector<std::string> Opened() const;

 private:
  std::filesystem::path bin_;
  std::filesystem::path record_;
  std::string savedPath_;
  bool pathChanged_ = false;
};
