#pragma once
// A text log that appends one record per write: a line break, the text and a line break, so
// records are separated by an empty line. On disk: UTF-16LE with a byte-order mark, line breaks
// stored as CR LF, as the Windows program's text-mode files are.
//
// Threading: SetFile, Write and the getters take the log's mutex. Open, Close and WriteLast do
// not: callers that set the entry themselves take Mutex(), fill Path()/LastText()/KeepOpen(),
// call WriteLast and let go.
#include <cstdio>
#include <mutex>
#include <string>

class CFileLog {
 public:
  CFileLog() = default;
  ~CFileLog();
  CFileLog(const CFileLog&) = delete;
  CFileLog& operator=(const CFileLog&) = delete;

  // Stores both, creates the file when missing, and closes it again unless keepOpen.
  void SetFile(bool keepOpen, const std::wstring& path);
  // Stores the text as the last text and appends it as a record when a path is set.
  void Write(const std::wstring& text);
  // Appends the stored last text (no lock).
  void WriteLast();
  std::wstring GetLastText();
  std::wstring GetFile();

  // Opens the file for appending when it is not open, never waiting: a path that is no regular
  // file (a FIFO, a device) or a failed open leaves it closed.
  void Open();
  void Close();

  // For callers holding Mutex().
  std::mutex& Mutex() { return mutex_; }
  bool& KeepOpen() { return keepOpen_; }
  std::wstring& Path() { return path_; }
  std::wstring& LastText() { return lastText_; }

 private:
  std::mutex mutex_;
  bool keepOpen_ = true;  // when false the file is closed after each operation
  std::FILE* file_ = nullptr;
  std::wstring path_;
  std::wstring lastText_;
};
