#pragma once
// Boost.Regex searches that hand back captured groups as strings and turn Boost's exceptions into
// false plus an error text. Patterns use Boost's default (Perl) syntax.
//
// Threading: one thread uses an object at a time.
#include <boost/exception/exception.hpp>
#include <boost/regex.hpp>
#include <boost/smart_ptr/bad_weak_ptr.hpp>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/errors/CUniteBase.h"
#include "foundation/text/text_convert.h"

template <class String, class Regex, class Match>
class CRegEx : public CUniteBase {
 public:
  using Groups = std::vector<String>;

  CRegEx() = default;
  ~CRegEx() override = default;

  // The first match: group 0 and every capture group in order (an unmatched group as an empty
  // string). True when a match was found. An empty pattern or text is replaced by its default;
  // when that is empty too the result is false and `out` is untouched.
  bool fetch(Groups& out, const String& pattern, const String& text) {
    return Search(out, pattern, text, [&out](const Regex& expression, const String& t) {
      Match match;
      if (!boost::regex_search(t, match, expression)) return false;
      out = CollectGroups(match);
      return true;
    });
  }

  // Every match in turn, one list of groups per match in order of position; the search goes on
  // from the end of each match (one character further after an empty match). True when there was
  // at least one match.
  bool fetch(std::vector<Groups>& out, const String& pattern, const String& text) {
    return Search(out, pattern, text, [&out](const Regex& expression, const String& t) {
      Match match;
      auto position = t.cbegin();
      while (position != t.cend() && boost::regex_search(position, t.cend(), match, expression)) {
        out.push_back(CollectGroups(match));
        position = match[0].second;
        if (match[0].first == match[0].second) ++position;
      }
      return !out.empty();
    });
  }

  // One group of the first match, or with group -1 all its groups joined by the separator.
  // Empty when there is no match or no such group.
  String fetchGroup(const String& pattern, const String& text, int group, const String& separator) {
    Groups groups;
    if (!fetch(groups, pattern, text)) return String();
    if (group == -1) {
      String joined;
      for (size_t i = 0; i < groups.size(); ++i) {
        if (i != 0) joined += separator;
        joined += groups[i];
      }
      return joined;
    }
    if (group >= 0 && static_cast<size_t>(group) < groups.size()) return groups[group];
    return String();
  }

 private:
  static constexpr const wchar_t* kBadExpression = L"fetch boost::bad_expression %ls";
  static constexpr const wchar_t* kBadWeakPtr = L"fetch boost::bad_weak_ptr %ls";
  static constexpr const wchar_t* kBoostException = L"boost::exception %ls";

  // Replaces empty inputs by the defaults, clears `out`, compiles the pattern and runs the search;
  // Boost's exceptions become false and the error text.
  template <class Out, class Run>
  bool Search(Out& out, const String& pattern, const String& text, Run run) {
    const String& p = pattern.empty() ? m_defaultPattern : pattern;
    const String& t = text.empty() ? m_defaultText : text;
    if (p.empty() || t.empty()) return false;
    out.clear();
    try {
      return run(Compile(p), t);
    } catch (...) {
      ReportException();
      return false;
    }
  }

  // Wide patterns see character classes of Unicode text (a CJK letter is a word character), as
  // the program's wide text is Unicode.
  static Regex Compile(const String& pattern) {
    Regex expression;
    if constexpr (sizeof(typename String::value_type) > 1) expression.imbue(UnicodeLocale());
    expression.assign(pattern);
    return expression;
  }

  static std::locale UnicodeLocale() {
    static const std::locale locale = [] {
      try {
        return std::locale("C.UTF-8");
      } catch (const std::runtime_error&) {
        return std::locale::classic();
      }
    }();
    return locale;
  }

  static Groups CollectGroups(const Match& match) {
    Groups groups;
    groups.reserve(match.size());
    for (size_t i = 0; i < match.size(); ++i) groups.push_back(match[i].matched ? match.str(i) : String());
    return groups;
  }

  // Called inside a catch block: names the kind of Boost exception in the error text. Anything
  // that is not Boost's goes on to the caller.
  void ReportException() {
    try {
      throw;
    } catch (const boost::bad_expression& e) {
      ErrText().Format(kBadExpression, AnsiToWideStr(e.what()).c_str());
    } catch (const boost::bad_weak_ptr& e) {
      ErrText().Format(kBadWeakPtr, AnsiToWideStr(e.what()).c_str());
    } catch (const boost::exception&) {
      ErrText().Format(kBoostException, InstanceName());
    }
  }

  static const wchar_t* InstanceName() {
    if constexpr (sizeof(typename String::value_type) == 1) {
      return L"CRegEx<std::string>::fetch";
    } else {
      return L"CRegEx<std::wstring>::fetch";
    }
  }

  String m_defaultText;
  String m_defaultPattern;
};

// The narrow form searches UTF-8 text (response headers); the wide form the program's own text.
using CRegExA = CRegEx<std::string, boost::regex, boost::smatch>;
using CRegExW = CRegEx<std::wstring, boost::wregex, boost::wsmatch>;
extern template class CRegEx<std::string, boost::regex, boost::smatch>;
extern template class CRegEx<std::wstring, boost::wregex, boost::wsmatch>;
