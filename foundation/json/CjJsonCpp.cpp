#include "foundation/json/CjJsonCpp.h"

#include "foundation/json/json_write.h"
#include "foundation/text/text_convert.h"

void CjJsonCpp::SetStrings(const StringMap& texts) {
  for (const auto& [key, text] : texts) m_strings[key] = text;
}

void CjJsonCpp::CopyFrom(const CjJsonCpp& other) {
  if (&other != this) *this = other;
}

Json::Value CjJsonCpp::ToJsonValue() const {
  Json::Value root;
  for (const auto& [key, text] : m_strings) root[WideToUtf8Str(key)] = WideToUtf8Str(text);
  for (const auto& [key, list] : m_stringLists) {
    for (const std::wstring& text : list) root[WideToUtf8Str(key)].append(WideToUtf8Str(text));
  }
  for (const auto& [key, document] : m_objects) root[WideToUtf8Str(key)] = document.ToJsonValue();
  for (const auto& [key, list] : m_objectLists) {
    for (const CjJsonCpp& document : list) root[WideToUtf8Str(key)].append(document.ToJsonValue());
  }
  return root;
}

std::string CjJsonCpp::GetJsonString() { return WriteJsonText(ToJsonValue(), false); }

std::wstring CjJsonCpp::GetJsonWString() { return Utf8ToWideStr(GetJsonString()); }
