#pragma once
// The error record every media class carries: the FFmpeg code of the last failure, the failing
// operation as "Class::Operation" and FFmpeg's text for the code.
// Threading: belongs to its owner; one thread at a time.
#include <string>

// FFmpeg's texts for a code are cut to this many characters.
inline constexpr int kMCErrorTextLimit = 64;

struct MCErrorInfo {
  int code = 0;
  std::string functionName;
  std::string errorText;

  // Keeps the code, FFmpeg's text for it and the operation's name.
  void SetError(int errorCode, const char* function);
  // Empties both texts; the code stays.
  void ClearTexts();
};

// FFmpeg's text for `code` into the caller's buffer of kMCErrorTextLimit characters.
void MCErrorText(int code, char* buffer);
