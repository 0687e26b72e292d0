#include "foundation/json/CJsonCppData.h"

#include "foundation/json/json_write.h"
#include "foundation/text/text_convert.h"
#include "foundation/threads/CCritSecGuard.h"

namespace {

Json::Value FlatObjectValue(const CJsonCppData::FlatObject& object) {
  Json::Value value;
  for (const auto& [key, text] : object) value[WideToUtf8Str(key)] = WideToUtf8Str(text);
  return value;
}

}  // namespace

void CJsonCppData::SetString(const std::wstring& key, const std::wstring& text) {
  CCritSecGuard guard(m_strings.lock);
  m_strings.content[key] = text;
}

void CJsonCppData::AppendString(const std::wstring& key, const std::wstring& text) {
  CCritSecGuard guard(m_stringLists.lock);
  m_stringLists.content[key].push_back(text);
}

void CJsonCppData::AppendObject(const std::wstring& key, const FlatObject& object) {
  CCritSecGuard guard(m_objectLists.lock);
  m_objectLists.content[key].push_back(object);
}

void CJsonCppData::SetObject(const std::wstring& key, const FlatObject& object) {
  CCritSecGuard guard(m_objects.lock);
  m_objects.content[key] = object;
}

void CJsonCppData::AppendItem(const FlatObject& object) {
  CCritSecGuard guard(m_items.lock);
  m_items.content.push_back(object);
}

std::wstring CJsonCppData::ToJsonText() {
  CCritSecGuard strings(m_strings.lock);
  CCritSecGuard objectLists(m_objectLists.lock);
  CCritSecGuard stringLists(m_stringLists.lock);
  CCritSecGuard items(m_items.lock);
  CCritSecGuard objects(m_objects.lock);
  if (m_strings.content.empty() && m_objectLists.content.empty() && m_stringLists.content.empty() &&
      m_items.content.empty() && m_objects.content.empty()) {
    return std::wstring();
  }
  Json::Value root;
  for (const auto& [key, text] : m_strings.content) root[WideToUtf8Str(key)] = WideToUtf8Str(text);
  for (const auto& [key, list] : m_objectLists.content) {
    Json::Value& member = root[WideToUtf8Str(key)];
    for (const FlatObject& object : list) {
      if (!object.empty()) member.append(FlatObjectValue(object));
    }
    if (member.empty()) member = Json::Value(Json::arrayValue);
  }
  for (const auto& [key, list] : m_stringLists.content) {
    Json::Value& member = root[WideToUtf8Str(key)];
    for (const std::wstring& text : list) member.append(WideToUtf8Str(text));
    if (member.empty()) member = Json::Value(Json::arrayValue);
  }
  for (const FlatObject& object : m_items.content) {
    if (!object.empty()) root.append(FlatObjectValue(object));
  }
  for (const auto& [key, object] : m_objects.content) {
    if (!object.empty()) root[WideToUtf8Str(key)] = FlatObjectValue(object);
  }
  return Utf8ToWideStr(WriteJsonText(root, false));
}

std::string CJsonCppData::WriteJson(const Json::Value& value, bool indented) { return WriteJsonText(value, indented); }

std::wstring CJsonCppData::WriteJsonW(const Json::Value& value, bool indented) {
  return Utf8ToWideStr(WriteJsonText(value, indented));
}
