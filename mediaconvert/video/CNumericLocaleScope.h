#pragma once
// Runs the calling thread with the "C" numeric locale while it lives. FFmpeg reads the numbers
// of filter options with the C library, which follows the locale: under a decimal-comma locale
// "0.500000" would not parse. Threading: affects only the thread that made it.
#include <clocale>

class CNumericLocaleScope {
 public:
  CNumericLocaleScope();
  ~CNumericLocaleScope();
  CNumericLocaleScope(const CNumericLocaleScope&) = delete;
  CNumericLocaleScope& operator=(const CNumericLocaleScope&) = delete;

 private:
  locale_t cLocale_;
  locale_t previous_ = nullptr;
};
