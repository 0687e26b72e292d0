#pragma once
// Where one call of the converter writes its console messages: a file opened for the call
// ("wb", closed when the call ends), or standard error, one line each, when none is named or it
// cannot be opened. The process's standard output is never touched.
// Threading: the call's thread.
#include <cstdio>

#include "engine/media/util/MCErrorInfo.h"

class MCConsoleFile {
 public:
  // `path` may be null.
  explicit MCConsoleFile(const char* path);
  ~MCConsoleFile();
  MCConsoleFile(const MCConsoleFile&) = delete;
  MCConsoleFile& operator=(const MCConsoleFile&) = delete;

  // The error text, then the function name, with nothing between them; a line feed after them
  // on standard error.
  void PrintError(const MCErrorInfo& error);

 private:
  std::FILE* file_ = nullptr;
};
