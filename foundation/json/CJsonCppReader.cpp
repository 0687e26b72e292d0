#include "foundation/json/CJsonCppReader.h"

#include <locale>
#include <sstream>
#include <stdexcept>

#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "platform/win32/core/debug.h"

namespace {

constexpr const char* kArrayMarker = "jcr_value_array";
constexpr const char* kObjectMarker = "jcr_value_object";
constexpr const char* kUnknownMarker = "jcr_value_unknown";
constexpr const char* kExceptionMarker = "jcr_value_exception";
constexpr const wchar_t* kMissingMember = L"Error:json对象key不存在\r\n%ls";
constexpr const char* kNotObject = "Error:json 不是对象";
constexpr const char* kParseException = "CJsonCppReader::ParseFlat: ";

template <class T>
std::string DecimalText(T number) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  text << number;
  return text.str();
}

}  // namespace

CJsonCppReader::CJsonCppReader() : m_reader(m_builder.newCharReader()) {}

bool CJsonCppReader::Release() {
  m_reader.reset();
  return true;
}

bool CJsonCppReader::ValueToString(const Json::Value& value, std::string& out) {
  try {
    switch (value.type()) {
      case Json::nullValue:
        out = "null";
        return true;
      case Json::intValue:
        // Signed and unsigned by their own range, so -1 and values above 2^32 keep their value.
        out = DecimalText(value.asLargestInt());
        return true;
      case Json::uintValue:
        out = DecimalText(value.asLargestUInt());
        return true;
      case Json::realValue:
        out = DecimalText(value.asDouble());
        return true;
      case Json::stringValue:
        out = value.asString();
        return true;
      case Json::booleanValue:
        out = value.asBool() ? "1" : "0";
        return true;
      case Json::arrayValue:
        out = kArrayMarker;
        return false;
      case Json::objectValue:
        out = kObjectMarker;
        return false;
    }
  } catch (const Json::Exception&) {
    out = kExceptionMarker;
    return false;
  }
  out = kUnknownMarker;
  return false;
}

bool CJsonCppReader::ParseFlat(const std::string& utf8, std::map<std::string, std::string>& out) {
  CJsonCppReader reader;
  Json::Value root;
  // jsoncpp throws on input it refuses to walk (nesting beyond its stack limit); text from a
  // server must never end the program, so that is a failed parse like any other.
  try {
    if (!reader.getReader()->parse(utf8.data(), utf8.data() + utf8.size(), &root, nullptr)) return false;
  } catch (const Json::Exception& e) {
    OutputDebugStringW(Utf8ToWideStr(std::string(kParseException) + e.what()).c_str());
    return false;
  }
  if (!root.isObject() && !root.isNull()) return false;
  for (const std::string& name : root.getMemberNames()) {
    std::string text;
    if (!ValueToString(root[name], text)) return false;
    out[name] = text;
  }
  return true;
}

void CJsonCppReader::RequireMember(const Json::Value& value, const std::string& key) {
  if (!value.isObject()) throw std::runtime_error(kNotObject);
  if (value.isMember(key)) return;
  throw std::runtime_error(WideToUtf8Str(FormatW(kMissingMember, Utf8ToWideStr(key).c_str())));
}
