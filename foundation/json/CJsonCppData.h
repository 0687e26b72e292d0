#pragma once
// A second JSON document builder over five kinds of content: strings, lists of flat objects,
// string lists, root items (which make the root a list) and flat objects; written out as compact
// wide JSON text. Items and keyed content exclude each other in one document (jsoncpp throws its
// Json::LogicError while writing such a document).
//
// Threading: any thread may call every operation; each kind has its own lock, held by its
// writers and while the document is written.
#include <json/value.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/threads/CCritSec.h"

class CJsonCppData {
 public:
  using FlatObject = std::map<std::wstring, std::wstring>;

  CJsonCppData() = default;
  virtual ~CJsonCppData() = default;
  CJsonCppData(const CJsonCppData&) = delete;
  CJsonCppData& operator=(const CJsonCppData&) = delete;

  void SetString(const std::wstring& key, const std::wstring& text);
  void AppendString(const std::wstring& key, const std::wstring& text);
  void AppendObject(const std::wstring& key, const FlatObject& object);
  void SetObject(const std::wstring& key, const FlatObject& object);
  void AppendItem(const FlatObject& object);

  // Empty text for an empty document; an empty list is written as [].
  std::wstring ToJsonText();
  // UTF-8 characters as they are; compact unless indented.
  static std::string WriteJson(const Json::Value& value, bool indented);
  static std::wstring WriteJsonW(const Json::Value& value, bool indented);

 private:
  template <class Content>
  struct Guarded {
    Content content;
    CCritSec lock;
  };

  Guarded<std::map<std::wstring, std::wstring>> m_strings;
  Guarded<std::map<std::wstring, std::vector<FlatObject>>> m_objectLists;
  Guarded<std::map<std::wstring, std::vector<std::wstring>>> m_stringLists;
  Guarded<std::vector<FlatObject>> m_items;
  Guarded<std::map<std::wstring, FlatObject>> m_objects;
};
