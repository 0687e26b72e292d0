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
  PrintTo(file_ ? file_ : stdout, L"%ls%ls", MCUtf8ToWide(error.errorText).c_str(),
          MCUtf8ToWide(error.functionName).c_str());
}
