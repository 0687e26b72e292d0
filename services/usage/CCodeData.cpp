#include "services/usage/CCodeData.h"

namespace {
constexpr wchar_t kProcessType[] = L"process";
constexpr wchar_t kExtData[] = L"ext_data";
}  // namespace

CCodeData::CCodeData() {
  SetWindow(L"");
  SetButton(L"");
  SetType(kProcessType);
}

std::string CCodeData::GetJsonString() {
  SetObject(kExtData, extData_);
  return CjJsonCpp::GetJsonString();
}
