#include "services/crash/exception_summary.h"

#include <cinttypes>
#include <cstdio>

#include "foundation/system/CSysInfo.h"
#include "foundation/text/text_convert.h"

namespace {
constexpr std::size_t kSummaryCapacity = 1024;
}

std::string FormatExceptionSummary(const EXCEPTION_RECORD& record) {
  const std::string system = WideToUtf8Str(CSysInfo::GetOsName());
  char text[kSummaryCapacity];
  // The address in the width and case of a 64-bit pointer as the log server knows it.
  const int length = std::snprintf(
      text, sizeof text,
      "ExceptionCode:0x%08x,ExceptionFlags:0x%08x,SysName:%s,ExceptionAddress:0x%016" PRIXPTR
      ",NumberParameters:0x%08x\n\n\n",
      record.ExceptionCode, record.ExceptionFlags, system.c_str(),
      reinterpret_cast<std::uintptr_t>(record.ExceptionAddress), record.NumberParameters);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return {};
  return std::string(text, static_cast<std::size_t>(length));
}
