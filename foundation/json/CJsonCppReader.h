#pragma once
// Reading JSON into texts: a flat object into a map of texts, one scalar value as text, and a
// member check that throws.
//
// Threading: one thread uses a reader at a time; the class-level operations may be called from
// any thread.
#include <json/reader.h>
#include <json/value.h>

#include <map>
#include <memory>
#include <string>

class CJsonCppReader {
 public:
  CJsonCppReader();
  virtual ~CJsonCppReader() = default;
  CJsonCppReader(const CJsonCppReader&) = delete;
  CJsonCppReader& operator=(const CJsonCppReader&) = delete;

  virtual bool Init() { return true; }
  // Deletes the reader.
  virtual bool Release();
  virtual void Reset() {}

  Json::CharReader* getReader() const { return m_reader.get(); }

  // Every member of a JSON object whose members are all scalars, as texts (ValueToString). False
  // for text that does not parse (nesting too deep for the parser included: its reason goes to the
  // debug output), a root that is not an object (null counts as an empty object) or a member that
  // is not a scalar; entries set before that member stay.
  static bool ParseFlat(const std::string& utf8, std::map<std::string, std::string>& out);
  // The text of a scalar: "null", the number in decimal (integers exactly, reals with six
  // significant digits), the string, "1" or "0". Arrays and objects give their marker text and
  // false.
  static bool ValueToString(const Json::Value& value, std::string& out);
  // Returns when the value is an object holding the key; otherwise throws std::runtime_error
  // whose UTF-8 text says which.
  static void RequireMember(const Json::Value& value, const std::string& key);

 private:
  Json::CharReaderBuilder m_builder;
  std::unique_ptr<Json::CharReader> m_reader;
};
