#include "mediaconvert/converter/MCConsoleFile.h"

#include <cstdarg>

#include "engine/media/util/mc_log.h"
#include "engine/media/util/mc_text.h"

namespace {

void PrintTo(std::FILE* stream, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  PrintLogFileW(stream, format, args);
  va_end(args);
  std::fflush(stream);
}

}  // namespace

MCConsoleFile::MCConsoleFile(const char* path) : file_(path ? std::fopen(path, "wb") : nullptr) {}

MCConsoleFile::~MCConsoleFile() {
  if (file_) std::fclose(file_);
}

void MCConsoleFile::PrintError(const MCErrorInfo& error) {
  const std::wstring text = MCUtf8ToWide(error.errorText);
  const std::wstring function = MCUtf8ToWide(error.functionName);
  // The caller's standard output is theirs; on standard error each message is a line of its own.
  if (file_) {
    PrintTo(file_, L"%ls%ls", text.c_str(), function.c_str());
  } else {
    PrintTo(stderr, L"%ls%ls\n", text.c_str(), function.c_str());
  }
}
