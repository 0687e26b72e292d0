#pragma once
// A JSON document being built from wide texts: strings, string lists, nested documents and lists
// of nested documents, each kind in its own map keyed by member name, written as compact UTF-8
// JSON. A key belongs to one map only; a key used in two maps makes jsoncpp throw its
// Json::LogicError while the document is written.
//
// Threading: one thread uses a document at a time.
#include <json/value.h>

#include <map>
#include <string>
#include <vector>

class CjJsonCpp {
 public:
  using StringMap = std::map<std::wstring, std::wstring>;
  using TextList = std::vector<std::wstring>;

  CjJsonCpp() = default;
  CjJsonCpp(const CjJsonCpp&) = default;
  CjJsonCpp& operator=(const CjJsonCpp&) = default;
  virtual ~CjJsonCpp() = default;

  // References to one member, inserted empty when absent.
  std::wstring& StringValue(const std::wstring& key) { return m_strings[key]; }
  TextList& StringList(const std::wstring& key) { return m_stringLists[key]; }
  CjJsonCpp& ObjectValue(const std::wstring& key) { return m_objects[key]; }

  void SetString(const std::wstring& key, const std::wstring& text) { m_strings[key] = text; }
  // Every entry of the map; existing keys take the new text.
  void SetStrings(const StringMap& texts);
  void SetStringList(const std::wstring& key, const TextList& list) { m_stringLists[key] = list; }
  void AppendString(const std::wstring& key, const std::wstring& text) { m_stringLists[key].push_back(text); }
  void SetObject(const std::wstring& key, const CjJsonCpp& document) { m_objects[key] = document; }
  void SetObjectList(const std::wstring& key, const std::vector<CjJsonCpp>& list) { m_objectLists[key] = list; }
  void CopyFrom(const CjJsonCpp& other);

  // A document without any entry is null; an empty list adds no member.
  Json::Value ToJsonValue() const;
  virtual std::string GetJsonString();
  std::wstring GetJsonWString();

 private:
  std::map<std::wstring, CjJsonCpp> m_objects;
  StringMap m_strings;
  std::map<std::wstring, TextList> m_stringLists;
  std::map<std::wstring, std::vector<CjJsonCpp>> m_objectLists;
};
