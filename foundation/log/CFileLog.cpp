#include "foundation/log/CFileLog.h"

#include <unistd.h>

#include <string>
#include <string_view>

#include "foundation/log/log_file_open.h"
#include "foundation/text/text_convert.h"

namespace {

constexpr unsigned char kByteOrderMark[] = {0xFF, 0xFE};

void PutUnit(std::string& out, unsigned unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>((unit >> 8) & 0xFF));
}

// The record's bytes as the Windows text mode writes them: UTF-16LE, each LF stored as CR LF.
std::string EncodeRecordText(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() * 2 + 8);
  for (wchar_t ch : text) {
    const auto cp = static_cast<unsigned>(ch);
    if (cp == L'\n') {
      PutUnit(out, L'\r');
      PutUnit(out, L'\n');
    } else if (cp >= 0x10000 && cp <= 0x10FFFF) {
      PutUnit(out, 0xD800 + ((cp - 0x10000) >> 10));
      PutUnit(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else if (cp > 0x10FFFF) {
      PutUnit(out, 0xFFFD);
    } else {
      PutUnit(out, cp);
    }
  }
  return out;
}

}  // namespace

CFileLog::~CFileLog() { Close(); }

void CFileLog::SetFile(bool keepOpen, const std::wstring& path) {
  std::lock_guard lock(mutex_);
  keepOpen_ = keepOpen;
  path_ = path;
  Open();
  if (!keepOpen_) Close();
}

void CFileLog::Open() {
  if (file_ || path_.empty()) return;
  // A log that is no regular file (a FIFO would hold the open until a reader came) is left alone
  // and its records go nowhere.
  const int fd = OpenLogForAppend(WideToUtf8Str(path_));
  if (fd < 0) return;
  file_ = fdopen(fd, "ab");
  if (!file_) {
    ::close(fd);
    return;
  }
  // A new (empty) file starts with the byte-order mark.
  if (std::fseek(file_, 0, SEEK_END) == 0 && std::ftell(file_) == 0)
    std::fwrite(kByteOrderMark, 1, sizeof kByteOrderMark, file_);
}

void CFileLog::Close() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
}

void CFileLog::Write(const std::wstring& text) {
  std::lock_guard lock(mutex_);
  lastText_ = text;
  WriteLast();
}

void CFileLog::WriteLast() {
  if (path_.empty()) return;
  Open();
  if (!file_) return;
  const std::string bytes = EncodeRecordText(L"\n" + lastText_ + L"\n");
  std::fwrite(bytes.data(), 1, bytes.size(), file_);
  std::fflush(file_);
  if (!keepOpen_) Close();
}

std::wstring CFileLog::GetLastText() {
  std::lock_guard lock(mutex_);
  return lastText_;
}

std::wstring CFileLog::GetFile() {
  std::lock_guard lock(mutex_);
  return path_;
}
