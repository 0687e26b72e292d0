#pragma once
// Command lines of /key=value words: parsed into a map keyed by the lower-cased key, and built
// from a map as /key="value" words in key order. Values are quoted so that no value can add a
// word of its own: inside the quotes a double quote is written \" and a backslash \\, and the
// parser reads those escapes back.
//
// Threading: one thread uses an object at a time.
#include <map>
#include <string>

#include "foundation/errors/CUniteBase.h"
#include "foundation/regex/CRegEx.h"

class CCmdLineParse : public CUniteBase {
 public:
  CCmdLineParse() = default;
  // The stored command line: the arguments after the program's own name, joined by one blank.
  CCmdLineParse(int count, const wchar_t* const* args);
  ~CCmdLineParse() override = default;

  // Empties the map and fills it from the text's words; a quoted value keeps its surrounding
  // double quotes. False with an error text when the text has no word or a word is malformed.
  bool Parse(const std::wstring& text);
  bool ParseStored() { return Parse(m_cmdLine); }
  // The key is stored as given (no lower-casing).
  void SetValue(const std::wstring& key, const std::wstring& value);
  void BuildCmdLine(std::wstring& out) const;

  const std::map<std::wstring, std::wstring>& GetValues() const { return m_values; }

 private:
  std::wstring m_cmdLine;
  CRegExW m_regex;
  std::map<std::wstring, std::wstring> m_values;
};
